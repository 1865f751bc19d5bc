#include "Foundation/FileTreeCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/limits.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace larkspire {

namespace {

[[noreturn]] void throwCopyError(const QString& action, const QString& path, int errorNumber)
{
    throw FileTreeCopyError(
        QStringLiteral("%1 \u201c%2\u201d: %3")
            .arg(action, QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(errorNumber))),
        errorNumber);
}

void throwIfFileTreeCopyStopped(const std::stop_token& stop, const QByteArray& path)
{
    if (stop.stop_requested()) {
        throwCopyError(QStringLiteral("Stopped copying"), QFile::decodeName(path), ECANCELED);
    }
}

// The folder that is to hold `path`.
QByteArray fileTreeCopyFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : slash == 0 ? QByteArray("/") : QByteArray(".");
}

// What the destination's file system may still take; the copy never writes more.
class FileTreeCopyBudget {
public:
    explicit FileTreeCopyBudget(const QByteArray& destination)
    {
        struct statvfs status {};
        if (::statvfs(fileTreeCopyFolderOf(destination).constData(), &status) == 0) {
            left_ = static_cast<qint64>(std::min<unsigned long long>(
                static_cast<unsigned long long>(status.f_bavail) * status.f_frsize, LLONG_MAX));
        }
    }

    // Takes `bytes` for `path`; refuses when they do not fit.
    void take(qint64 bytes, const QByteArray& path)
    {
        if (bytes > left_) {
            throwCopyError(QStringLiteral("Not enough free space to copy"), QFile::decodeName(path), ENOSPC);
        }
        left_ -= bytes;
    }

private:
    qint64 left_ = LLONG_MAX;
};

// The bytes of the regular files at and below `path` (links not followed), counted until they
// no longer fit `budget`.
void fileTreeCopyCount(const QByteArray& path, FileTreeCopyBudget& budget, const std::stop_token& stop)
{
    throwIfFileTreeCopyStopped(stop, path);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) {
        return;
    }
    if (S_ISREG(status.st_mode)) {
        budget.take(status.st_size, path);
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        return;
    }
    DIR* directory = ::opendir(path.constData());
    if (directory == nullptr) {
        return;
    }
    try {
        while (const dirent* entry = ::readdir(directory)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                fileTreeCopyCount(path + '/' + entry->d_name, budget, stop);
            }
        }
    } catch (...) {
        ::closedir(directory);
        throw;
    }
    ::closedir(directory);
}

// A folder copied to a place inside itself would copy its own copy, without end.
void refuseFileTreeCopyIntoItself(const QByteArray& from, const QByteArray& to)
{
    struct stat status {};
    if (::lstat(from.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return;
    }
    char source[PATH_MAX];
    char destination[PATH_MAX];
    if (::realpath(from.constData(), source) == nullptr
        || ::realpath(fileTreeCopyFolderOf(to).constData(), destination) == nullptr) {
        return;
    }
    const QByteArray sourcePath(source);
    const QByteArray destinationPath(destination);
    const QByteArray below = sourcePath.endsWith('/') ? sourcePath : QByteArray(sourcePath + '/');
    if (destinationPath == sourcePath || destinationPath.startsWith(below)) {
        throwCopyError(QStringLiteral("Could not copy into itself"), QFile::decodeName(from), EINVAL);
    }
}

void copyRegularFileContents(
    const QByteArray& from, const QByteArray& to, mode_t mode, FileTreeCopyBudget& budget, const std::stop_token& stop)
{
    const int input = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (input < 0) {
        throwCopyError(QStringLiteral("Could not read"), QFile::decodeName(from), errno);
    }
    const int output = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 07777);
    if (output < 0) {
        const int error = errno;
        ::close(input);
        throwCopyError(QStringLiteral("Could not write"), QFile::decodeName(to), error);
    }
    char buffer[64 * 1024];
    int error = 0;
    for (;;) {
        const ssize_t count = ::read(input, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            break;
        }
        try {
            throwIfFileTreeCopyStopped(stop, from);
            // A file that grew since it was counted.
            budget.take(count, from);
        } catch (const FileTreeCopyError&) {
            ::close(input);
            ::close(output);
            throw;
        }
        for (ssize_t written = 0; written < count && error == 0;) {
            const ssize_t step = ::write(output, buffer + written, static_cast<size_t>(count - written));
            if (step < 0 && errno != EINTR) {
                error = errno;
            } else if (step > 0) {
                written += step;
            }
        }
        if (error != 0) {
            break;
        }
    }
    ::close(input);
    if (::close(output) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        throwCopyError(QStringLiteral("Could not copy"), QFile::decodeName(from), error);
    }
}

// Gives the folder the copy made its source's permissions once it is filled,
// unless something else stands in its place by then: what is changed is the
// folder opened without following a link, and only the one that was made.
void giveFolderItsMode(const QByteArray& path, const struct stat& made, mode_t mode)
{
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(folder, &status) == 0 && status.st_dev == made.st_dev && status.st_ino == made.st_ino) {
        ::fchmod(folder, mode);
    }
    ::close(folder);
}

// Removes the entry `name` of the folder open as `parent`, and everything a
// folder there holds, never through a link: a link is removed itself, and
// each folder is read through the descriptor it was opened as, so a folder
// swapped for a link meanwhile leads nowhere else. The first error, or 0.
int removeFileTreeEntry(int parent, const char* name)
{
    if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT) {
        return 0;
    }
    if (errno != EISDIR && errno != EPERM) {
        return errno;
    }
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return errno == ENOENT ? 0 : errno;
    }
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        const int error = errno;
        ::close(folder);
        return error;
    }
    int failure = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            const int error = removeFileTreeEntry(::dirfd(entries), entry->d_name);
            failure = failure != 0 ? failure : error;
        }
    }
    ::closedir(entries);
    if (::unlinkat(parent, name, AT_REMOVEDIR) != 0 && errno != ENOENT && failure == 0) {
        failure = errno;
    }
    return failure;
}

// Copies a file, a link (as a link) or a folder with its contents; refuses
// anything else, so a pipe cannot block the copy and a device is never read.
void copyEntry(const QByteArray& from, const QByteArray& to, FileTreeCopyBudget& budget, const std::stop_token& stop)
{
    throwIfFileTreeCopyStopped(stop, from);
    struct stat status {};
    if (::lstat(from.constData(), &status) != 0) {
        throwCopyError(QStringLiteral("Could not copy"), QFile::decodeName(from), errno);
    }
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(static_cast<qsizetype>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(from.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0 || length >= target.size()) {
            throwCopyError(
                QStringLiteral("Could not read the link"), QFile::decodeName(from), length < 0 ? errno : ENAMETOOLONG);
        }
        target.truncate(length);
        if (::symlink(target.constData(), to.constData()) != 0) {
            throwCopyError(QStringLiteral("Could not copy the link"), QFile::decodeName(from), errno);
        }
    } else if (S_ISREG(status.st_mode)) {
        copyRegularFileContents(from, to, status.st_mode, budget, stop);
    } else if (S_ISDIR(status.st_mode)) {
        if (::mkdir(to.constData(), 0700) != 0) {
            throwCopyError(QStringLiteral("Could not create the folder"), QFile::decodeName(to), errno);
        }
        struct stat made {};
        ::lstat(to.constData(), &made);
        DIR* directory = ::opendir(from.constData());
        if (directory == nullptr) {
            throwCopyError(QStringLiteral("Could not read the folder"), QFile::decodeName(from), errno);
        }
        try {
            while (const dirent* entry = ::readdir(directory)) {
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
                    continue;
                }
                copyEntry(from + '/' + entry->d_name, to + '/' + entry->d_name, budget, stop);
            }
        } catch (...) {
            ::closedir(directory);
            throw;
        }
        ::closedir(directory);
        giveFolderItsMode(to, made, status.st_mode & 07777);
    } else {
        throwCopyError(QStringLiteral("Could not copy the pipe, socket or device"), QFile::decodeName(from), EINVAL);
    }
}

} // namespace

void FileTreeCopy::copy(const QByteArray& from, const QByteArray& to, std::stop_token stop)
{
    refuseFileTreeCopyIntoItself(from, to);
    // Refused before anything is written when it cannot fit.
    FileTreeCopyBudget counting(to);
    fileTreeCopyCount(from, counting, stop);
    FileTreeCopyBudget writing(to);
    copyEntry(from, to, writing, stop);
}

bool FileTreeCopy::remove(const QString& path, QString* failure)
{
    const QFileInfo entry(QDir::cleanPath(path));
    const int parent = ::open(QFile::encodeName(entry.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = parent < 0 ? (errno == ENOENT ? 0 : errno) : 0;
    if (parent >= 0) {
        error = removeFileTreeEntry(parent, QFile::encodeName(entry.fileName()).constData());
        ::close(parent);
    }
    if (error != 0 && failure != nullptr) {
        *failure = QString::fromLocal8Bit(std::strerror(error));
    }
    return error == 0;
}

} // namespace larkspire
