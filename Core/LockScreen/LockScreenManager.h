#pragma once

// Whether the screen is locked, as the shell follows it: locked from the moment
// the lock service reports a lock; after an unlock, not locked at once but not
// idle either until a short settle delay has passed, when `event` reports
// `stopped`, so that what comes back after the lock screen waits for it to be
// gone. A lock during the settle delay cancels it. Our session resigning active
// while unlocked counts as a lock being prepared. Each real change plays the
// lock or unlock sound, unless "isLockScreenSoundEnabled" holds false.
//
// A session that becomes active again while locked stays locked: on the Linux
// desktop it comes back to its locker, and only the lock service's unlock ends
// the lock. Main thread only.

#include "Core/LockScreen/LockScreenEvent.h"
#include "Core/LockScreen/LockScreenSoundPlaying.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>

#include <functional>
#include <optional>

namespace larkspire {

class LockScreenMonitoring;
class UserDefaults;

class LockScreenManager final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool isPreparingLock READ isPreparingLock NOTIFY isPreparingLockChanged)
    Q_PROPERTY(bool isLockIdle READ isLockIdle NOTIFY isLockIdleChanged)
public:
    static constexpr double standardUnlockCollapseDelay = 0.82;

    // `service`, `scheduler` and `defaults` must outlive the manager.
    LockScreenManager(LockScreenMonitoring& service, Scheduler& scheduler, const UserDefaults& defaults,
        double unlockCollapseDelay, QObject* parent = nullptr);
    ~LockScreenManager() override;

    // The sounds' player, which must outlive the manager; null: silent.
    void setSoundPlayer(LockScreenSoundPlaying* player) { soundPlayer_ = player != nullptr ? player : &silent_; }

    bool isLocked() const { return isLocked_.value(); }
    bool isPreparingLock() const { return isPreparingLock_.value(); }
    // Not locked, not preparing, and no unlock still settling.
    bool isLockIdle() const { return isLockIdle_.value(); }
    bool hasStartedMonitoring() const { return hasStartedMonitoring_; }

    // Both run once: a second call does nothing until the other one has run.
    void startMonitoring();
    // Cancels a pending settle step and stops the service; the state stays as it is.
    void stopMonitoring();

    Published<bool> isLocked_ {false, [this] { Q_EMIT isLockedChanged(); }};
    Published<bool> isPreparingLock_ {false, [this] { Q_EMIT isPreparingLockChanged(); }};
    Published<bool> isLockIdle_ {true, [this] { Q_EMIT isLockIdleChanged(); }};
    // The last lock event: `started` on every lock, `stopped` once an unlock has settled.
    Published<std::optional<LockScreenEvent>> event;

Q_SIGNALS:
    void isLockedChanged();
    void isPreparingLockChanged();
    void isLockIdleChanged();

private:
    void apply(bool locked);
    void handleSessionDidResignActive();
    void handleSessionDidBecomeActive();
    bool isSoundEnabled() const;
    void cancelSettleStep();
    // Runs `work` a turn later, unless the manager is gone or stopped by then.
    void later(std::function<void(LockScreenManager&)> work);

    LockScreenMonitoring& service_;
    Scheduler& scheduler_;
    const UserDefaults& defaults_;
    double unlockCollapseDelay_;
    InactiveLockScreenSoundPlayer silent_;
    LockScreenSoundPlaying* soundPlayer_ = &silent_;
    bool hasStartedMonitoring_ = false;
    // The state last applied, noted before its sound starts and published after.
    bool isAppliedLocked_ = false;
    DelayedTask unlockWorkItem_;
    // The last settle step is remembered after it ran, until it is cancelled or replaced.
    bool hasUnlockWorkItem_ = false;
};

} // namespace larkspire
