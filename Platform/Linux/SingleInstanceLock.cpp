/*
 * Holds an exclusive flock on a file through an open descriptor, and descriptor_ is 0 or more
 * exactly while the lock is held. tryAcquire() repeats tryOnce() until it succeeds or the time is
 * up. The file is never deleted on release: otherwise one process could lock the old file and
 * another a new one of the same name.
 */
#include "Platform/Linux/SingleInstanceLock.h"

#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcInstanceLock, "larkspire.platform.session")

namespace {

constexpr int retryMilliseconds = 50;
const QString lockName = QStringLiteral("/larkspire.lock");

} // namespace

SingleInstanceLock::SingleInstanceLock(QString path) : path_(std::move(path))
{
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool SingleInstanceLock::isPrivateFolder(const QString& path)
{
    struct stat status {};
    // The mask 077 covers group and others: 0700 leaves 0 and passes, while 0750 leaves 050 and
    // fails.
    return QDir::isAbsolutePath(path) && ::stat(QFile::encodeName(path).constData(), &status) == 0
        && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

QString SingleInstanceLock::defaultPath()
{
    for (const QString& folder :
        {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)}) {
        if (isPrivateFolder(folder)) {
            return folder + lockName;
        }
    }
    qCWarning(lcInstanceLock) << "no private runtime folder; the instance lock lives in the config folder";
    const QString config
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Larkspire");
    OwnerOnlyFiles::createFolder(config);
    return config + lockName;
}

bool SingleInstanceLock::tryAcquire(int waitMilliseconds)
{
    const QDeadlineTimer deadline(waitMilliseconds);
    // Each kind of failure is retried alike, so a file that cannot be opened also uses up the
    // whole wait. The first try comes before the deadline check, so a wait of 0 still tries once.
    while (!tryOnce()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(retryMilliseconds);
    }
    return true;
}

bool SingleInstanceLock::tryOnce()
{
    // A second open and flock would conflict with the lock this object already holds.
    if (descriptor_ >= 0) {
        return true;
    }
    const QByteArray path = QFile::encodeName(path_);
    // O_CLOEXEC keeps started programs from inheriting the descriptor, which would hold the lock
    // after this process ends.
    int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0 && errno == ELOOP) {
        // A link, dangling or not, is nothing we made: it goes, and what it names stays.
        ::unlink(path.constData());
        // O_EXCL makes this fail if something else has taken the path since the unlink.
        descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    }
    if (descriptor < 0) {
        qCWarning(lcInstanceLock) << "the instance lock cannot be opened:" << std::strerror(errno);
        return false;
    }
    struct stat status {};
    // Checks the opened descriptor rather than the path, which could name another file by now.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid()) {
        qCWarning(lcInstanceLock) << "the instance lock is not a file of our own";
        ::close(descriptor);
        return false;
    }
    // LOCK_NB returns at once when the lock is held elsewhere, leaving the waiting to
    // tryAcquire().
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    return true;
}

} // namespace larkspire
