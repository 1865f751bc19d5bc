#include "Core/LockScreen/LockScreenManager.h"

#include "Platform/LockScreenMonitoring.h"
#include "Platform/UserDefaults.h"

#include <QPointer>

namespace larkspire {

namespace {

const QString lockScreenSoundSwitchKey = QStringLiteral("isLockScreenSoundEnabled");

} // namespace

LockScreenManager::LockScreenManager(LockScreenMonitoring& service, Scheduler& scheduler, const UserDefaults& defaults,
    double unlockCollapseDelay, QObject* parent)
    : QObject(parent),
      service_(service),
      scheduler_(scheduler),
      defaults_(defaults),
      unlockCollapseDelay_(unlockCollapseDelay)
{
    // Applied a turn later, after whatever the service's report interrupted.
    connect(&service_, &LockScreenMonitoring::lockStateChanged, this,
        [this](bool locked) { later([locked](LockScreenManager& manager) { manager.apply(locked); }); });
    connect(&service_, &LockScreenMonitoring::sessionActiveChanged, this, [this](bool active) {
        later([active](LockScreenManager& manager) {
            if (active) {
                manager.handleSessionDidBecomeActive();
            } else {
                manager.handleSessionDidResignActive();
            }
        });
    });
}

LockScreenManager::~LockScreenManager() = default;

void LockScreenManager::later(std::function<void(LockScreenManager&)> work)
{
    scheduler_.post([guard = QPointer(this), work = std::move(work)] {
        LockScreenManager* self = guard.data();
        if (self != nullptr && self->hasStartedMonitoring_) {
            work(*self);
        }
    });
}

void LockScreenManager::startMonitoring()
{
    if (hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = true;
    service_.startMonitoring();
}

void LockScreenManager::stopMonitoring()
{
    if (!hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = false;
    cancelSettleStep();
    service_.stopMonitoring();
}

void LockScreenManager::cancelSettleStep()
{
    unlockWorkItem_.cancel();
    hasUnlockWorkItem_ = false;
}

bool LockScreenManager::isSoundEnabled() const
{
    // Read straight from the defaults: no value at all counts as on.
    const QVariant stored = defaults_.value(lockScreenSoundSwitchKey);
    return !stored.isValid() || UserDefaults::toBool(stored).value_or(false);
}

void LockScreenManager::apply(bool locked)
{
    // Noted before the sound, so that a report of the same lock arriving while
    // it starts finds it applied, and one of the other state takes over.
    if (locked == isAppliedLocked_) {
        return;
    }
    isAppliedLocked_ = locked;
    cancelSettleStep();
    // The sound starts before anything follows the new state.
    if (isSoundEnabled()) {
        if (locked) {
            soundPlayer_->playLock();
        } else {
            soundPlayer_->playUnlock();
        }
    }
    if (locked != isAppliedLocked_) {
        return;
    }
    if (locked) {
        isPreparingLock_.set(false);
        isLocked_.set(true);
        isLockIdle_.set(false);
        event.set(LockScreenEvent::started);
        return;
    }
    isLocked_.set(false);
    isPreparingLock_.set(false);
    isLockIdle_.set(false);
    unlockWorkItem_ = scheduler_.schedule(unlockCollapseDelay_, [guard = QPointer(this)] {
        if (LockScreenManager* self = guard.data()) {
            self->event.set(LockScreenEvent::stopped);
            self->isLockIdle_.set(true);
        }
    });
    hasUnlockWorkItem_ = true;
}

void LockScreenManager::handleSessionDidResignActive()
{
    if (isAppliedLocked_) {
        return;
    }
    cancelSettleStep();
    isPreparingLock_.set(true);
    isLockIdle_.set(false);
}

void LockScreenManager::handleSessionDidBecomeActive()
{
    // Back at its locker: the lock service's unlock ends the lock.
    if (isAppliedLocked_) {
        return;
    }
    if (isPreparingLock()) {
        isPreparingLock_.set(false);
    }
    if (!hasUnlockWorkItem_) {
        isLockIdle_.set(true);
    }
}

} // namespace larkspire
