#pragma once

// Makes sure only one Larkspire runs per user session: a lock file in
// XDG_RUNTIME_DIR, held for the life of the process. A lock left by a process
// that died is taken over (QLockFile checks the pid it holds).

#include <QLockFile>
#include <QString>

namespace larkspire {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& path = defaultPath());

    static QString defaultPath();

    // Takes the lock, waiting up to `waitMilliseconds` for another instance to
    // end; false when another instance holds it.
    bool tryAcquire(int waitMilliseconds = 0);
    bool isHeld() const { return lock_.isLocked(); }

private:
    QLockFile lock_;
};

} // namespace larkspire
