#pragma once

// Whether the screen is locked, as the shell follows it: locked from the moment
// the lock service reports a lock; after an unlock, not locked at once but not
// idle either until a short settle delay has passed, so that what comes back
// after the lock screen waits for it to be gone. A lock during the settle
// delay cancels it. Main thread only.

#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>

namespace larkspire {

class LockScreenMonitoring;

class LockScreenManager final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool isLockIdle READ isLockIdle NOTIFY isLockIdleChanged)
public:
    static constexpr double standardUnlockCollapseDelay = 0.82;

    // `service` and `scheduler` must outlive the manager.
    LockScreenManager(
        LockScreenMonitoring& service, Scheduler& scheduler, double unlockCollapseDelay, QObject* parent = nullptr);
    ~LockScreenManager() override;

    bool isLocked() const { return isLocked_.value(); }
    // Not locked, and no unlock still settling.
    bool isLockIdle() const { return isLockIdle_.value(); }
    bool hasStartedMonitoring() const { return hasStartedMonitoring_; }

    // Both run once: a second call does nothing until the other one has run.
    void startMonitoring();
    // Cancels a pending settle step and stops the service; the state stays as it is.
    void stopMonitoring();

    Published<bool> isLocked_ {false, [this] { Q_EMIT isLockedChanged(); }};
    Published<bool> isLockIdle_ {true, [this] { Q_EMIT isLockIdleChanged(); }};

Q_SIGNALS:
    void isLockedChanged();
    void isLockIdleChanged();

private:
    void apply(bool locked);

    LockScreenMonitoring& service_;
    Scheduler& scheduler_;
    double unlockCollapseDelay_;
    bool hasStartedMonitoring_ = false;
    DelayedTask unlockWorkItem_;
};

} // namespace larkspire
