#pragma once

// The program's lock-screen manager for the views' tests, its flags set by hand
// (import LarkspireTest):
//
//   LockScreenManagerFixture { id: fixture }
//   LockScreenNotchView { model: fixture.manager }
//   fixture.setFlags(true, false)

#include "Core/LockScreen/LockScreenManager.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveLockScreenMonitoringService.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>

namespace larkspire::testing {

class LockScreenManagerFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::LockScreenManager* manager READ manager CONSTANT)
public:
    using QObject::QObject;

    LockScreenManager* manager() { return &manager_; }
    Q_INVOKABLE void setFlags(bool locked, bool preparing)
    {
        manager_.isLocked_.set(locked);
        manager_.isPreparingLock_.set(preparing);
    }

private:
    ManualScheduler clock_;
    InactiveLockScreenMonitoringService service_;
    InMemoryUserDefaults defaults_;
    LockScreenManager manager_ {service_, clock_, defaults_, LockScreenManager::standardUnlockCollapseDelay};
};

} // namespace larkspire::testing
