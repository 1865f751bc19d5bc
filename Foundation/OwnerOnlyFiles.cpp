#include "Foundation/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

bool OwnerOnlyFiles::createFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute && !createFolder(parent)) {
        return false;
    }
    // mkdir only clears bits of the mode it is given, so no umask widens 0700.
    if (::mkdir(QFile::encodeName(absolute).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return false;
    }
    return QFileInfo(absolute).isDir();
}

bool OwnerOnlyFiles::createFile(const QString& path)
{
    const int descriptor
        = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) {
        ::close(descriptor);
        return true;
    }
    return errno == EEXIST;
}

bool OwnerOnlyFiles::writeAtomically(const QString& path, const QByteArray& contents)
{
    const QFileInfo target(path);
    // QTemporaryFile creates its file 0600 with O_EXCL, whatever the umask.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(contents) != contents.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        return false;
    }
    // rename() replaces the old file in one step; QFile::rename would refuse to.
    if (::rename(
            QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

OwnerOnlyFiles::Restriction OwnerOnlyFiles::restrictToOwner(const QString& path, mode_t allowed, Entry entry)
{
    const QByteArray encoded = QFile::encodeName(path);
    const auto isWanted = [entry](const struct stat& status) {
        return (entry == Entry::folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode))
            && status.st_uid == ::geteuid();
    };
    // Looked at first, so that no device or FIFO is ever opened.
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0) {
        return Restriction::failed;
    }
    if (!isWanted(status)) {
        return Restriction::refused;
    }
    // What is opened is what is changed: a link put there meanwhile fails the
    // open, anything else fails the second look.
    const int flags
        = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (entry == Entry::folder ? O_DIRECTORY : 0);
    const int descriptor = ::open(encoded.constData(), flags);
    if (descriptor < 0) {
        return errno == ELOOP || errno == ENOTDIR ? Restriction::refused : Restriction::failed;
    }
    Restriction result = Restriction::refused;
    if (::fstat(descriptor, &status) == 0 && isWanted(status)) {
        const mode_t current = status.st_mode & 07777;
        const mode_t restricted = current & allowed;
        result
            = restricted == current || ::fchmod(descriptor, restricted) == 0 ? Restriction::done : Restriction::failed;
    }
    ::close(descriptor);
    return result;
}

} // namespace larkspire
