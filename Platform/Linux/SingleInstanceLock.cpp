#include "Platform/Linux/SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace larkspire {

SingleInstanceLock::SingleInstanceLock(const QString& path) : lock_(path)
{
    // Only a dead owner makes the lock stale, never its age.
    lock_.setStaleLockTime(0);
}

QString SingleInstanceLock::defaultPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    return folder + QStringLiteral("/larkspire.lock");
}

bool SingleInstanceLock::tryAcquire(int waitMilliseconds)
{
    if (lock_.isLocked()) {
        return true;
    }
    return lock_.tryLock(waitMilliseconds);
}

} // namespace larkspire
