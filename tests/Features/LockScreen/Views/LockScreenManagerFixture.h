#pragma once

// The program's lock-screen manager for the views' tests, its flags set by hand,
// with the lock-screen and media settings over in-memory defaults and a panel
// animator (import LarkspireTest):
//
//   LockScreenManagerFixture { id: fixture }
//   LockScreenNotchView { model: fixture.manager }
//   fixture.setFlags(true, false)
//   fixture.settings.isLockScreenLyricsEnabled = false

#include "Core/LockScreen/LockScreenManager.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/LockScreen/LockScreenFeatureSettingsStore.h"
#include "Features/LockScreen/LockScreenPanelManager.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveLockScreenMonitoringService.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>

namespace larkspire::testing {

class LockScreenManagerFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::LockScreenManager* manager READ manager CONSTANT)
    Q_PROPERTY(larkspire::LockScreenFeatureSettingsStore* settings READ settings CONSTANT)
    Q_PROPERTY(QObject* mediaSettings READ mediaSettings CONSTANT)
    Q_PROPERTY(larkspire::LockScreenPanelAnimator* animator READ animator CONSTANT)
public:
    using QObject::QObject;

    LockScreenManager* manager() { return &manager_; }
    LockScreenFeatureSettingsStore* settings() { return &settings_; }
    QObject* mediaSettings() { return &mediaSettings_; }
    LockScreenPanelAnimator* animator() { return &animator_; }
    // Every setting back to its default, the animator to not presented.
    Q_INVOKABLE void resetSettings()
    {
        settings_.reset();
        mediaSettings_.resetNowPlaying();
        animator_.isPresented_.set(false);
    }
    Q_INVOKABLE void setPresented(bool presented) { animator_.isPresented_.set(presented); }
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
    LockScreenFeatureSettingsStore settings_ {defaults_};
    MediaAndFilesSettingsStore mediaSettings_ {defaults_};
    LockScreenPanelAnimator animator_;
};

} // namespace larkspire::testing
