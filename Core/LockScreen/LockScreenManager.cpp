#include "Core/LockScreen/LockScreenManager.h"

#include "Platform/LockScreenMonitoring.h"

#include <QPointer>

namespace larkspire {

LockScreenManager::LockScreenManager(
    LockScreenMonitoring& service, Scheduler& scheduler, double unlockCollapseDelay, QObject* parent)
    : QObject(parent), service_(service), scheduler_(scheduler), unlockCollapseDelay_(unlockCollapseDelay)
{
    // Applied a turn later, after whatever the service's report interrupted.
    connect(&service_, &LockScreenMonitoring::lockStateChanged, this, [this](bool locked) {
        scheduler_.post([guard = QPointer(this), locked] {
            if (guard) {
                guard->apply(locked);
            }
        });
    });
}

LockScreenManager::~LockScreenManager() = default;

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
    unlockWorkItem_.cancel();
    service_.stopMonitoring();
}

void LockScreenManager::apply(bool locked)
{
    if (locked == isLocked() || !hasStartedMonitoring_) {
        return;
    }
    unlockWorkItem_.cancel();
    isLocked_.set(locked);
    isLockIdle_.set(false);
    if (!locked) {
        unlockWorkItem_ = scheduler_.schedule(unlockCollapseDelay_, [this] { isLockIdle_.set(true); });
    }
}

} // namespace larkspire
