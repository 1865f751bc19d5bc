#pragma once

// The file half of keeping one Larkspire per user session (the session bus
// name is the other, and decides where there is a bus): an exclusive kernel
// lock (flock) on "larkspire.lock" in the runtime folder, held for the life of
// the process. The kernel drops it when the holder ends, however it ends, so
// what the file holds never matters: an empty, garbled or left-over file is
// simply locked again. A symbolic link in its place is removed, never followed.
//
// The runtime folder is XDG_RUNTIME_DIR when it is an absolute path to a
// folder of our own user that nobody else may enter (0700); otherwise Qt's
// runtime folder under the same test, else the program's own config folder.

#include <QString>

namespace larkspire {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(QString path = defaultPath());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    static QString defaultPath();
    // A folder of our own user that only it can reach.
    static bool isPrivateFolder(const QString& path);

    // Takes the lock, waiting up to `waitMilliseconds` for another instance to
    // end; false when another instance holds it (or the file cannot be made).
    bool tryAcquire(int waitMilliseconds = 0);
    bool isHeld() const { return descriptor_ >= 0; }

private:
    bool tryOnce();

    QString path_;
    int descriptor_ = -1;
};

} // namespace larkspire
