#pragma once

// Permission bits of files and folders, and the process's umask for one test.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace larkspire::testing {

// Sets the process's umask and puts the old one back when it goes.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) { }
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

// The permission bits of the path itself (a symbolic link is not followed).
inline mode_t modeOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

} // namespace larkspire::testing
