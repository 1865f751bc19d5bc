#pragma once

// What the General sub-page tests work with (the singleton
// "GeneralSettingsPagesFixture" of "import LarkspireTest"): the application
// settings on user defaults in memory, an updater over a framework the test
// drives and one over the inactive framework Linux has.

#include "Core/Settings/SettingsFakes.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Core/Updates/FakeUpdateFramework.h"
#include "Core/Updates/SoftwareUpdater.h"
#include "Features/GeneralSettings/InternetAccessGate.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveSoftwareUpdateFramework.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>
#include <QVariant>

#include <memory>

class GeneralSettingsPagesFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::ApplicationSettingsStore* settings READ settings NOTIFY reopened)
    Q_PROPERTY(larkspire::SoftwareUpdater* updater READ updater NOTIFY reopened)
    Q_PROPERTY(larkspire::SoftwareUpdater* inactiveUpdater READ inactiveUpdater NOTIFY reopened)
    // Lets every address open.
    Q_PROPERTY(larkspire::InternetAccessGate* internetAccess READ internetAccess CONSTANT)
    Q_PROPERTY(int userChecks READ userChecks)
    Q_PROPERTY(bool frameworkDownloadsAutomatically READ frameworkDownloadsAutomatically)
public:
    GeneralSettingsPagesFixture();

    larkspire::ApplicationSettingsStore* settings() const { return &settings_->application(); }
    larkspire::SoftwareUpdater* updater() const { return updater_.get(); }
    larkspire::SoftwareUpdater* inactiveUpdater() const { return inactiveUpdater_.get(); }
    larkspire::InternetAccessGate* internetAccess() { return &internetAccess_; }
    int userChecks() const { return framework_ ? framework_->userChecks : 0; }
    bool frameworkDownloadsAutomatically() const { return framework_->automaticallyDownloads; }

    // Fresh settings and updaters.
    Q_INVOKABLE void reset();
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    // What the framework reports, taken in by the updater before the call returns.
    Q_INVOKABLE void reportCanCheck(bool canCheck);
    Q_INVOKABLE void reportAutomaticChecks(bool on);
    Q_INVOKABLE void reportAbortedAttempt(const QString& error);
    Q_INVOKABLE void reportNoUpdate();

Q_SIGNALS:
    void reopened();

private:
    static void deliver();

    larkspire::testing::FakeServices services_;
    larkspire::ManualScheduler clock_;
    larkspire::InactiveSoftwareUpdateFramework inactiveFramework_;
    std::unique_ptr<larkspire::testing::FakeUpdateFramework> framework_;
    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::SettingsViewModel> settings_;
    std::unique_ptr<larkspire::SoftwareUpdater> updater_;
    std::unique_ptr<larkspire::SoftwareUpdater> inactiveUpdater_;
    larkspire::InternetAccessGate internetAccess_;
};
