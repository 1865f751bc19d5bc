/*
 * Gives the QML tests fresh settings and updaters and plays the update framework's part. Each
 * report updates the fake framework or calls its handlers, then runs pending events so the test
 * sees the result at once.
 */
#include "GeneralSettingsPagesFixture.h"

#include <QCoreApplication>

#include <utility>

using namespace larkspire;

GeneralSettingsPagesFixture::GeneralSettingsPagesFixture()
{
    reset();
}

// The settings and updaters refer to the defaults and frameworks, so those are made first. After
// the signal the old objects go in reverse order, each user before what it uses.
void GeneralSettingsPagesFixture::reset()
{
    // The old objects outlive the pages' switch to the new ones.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    auto previousSettings
        = std::exchange(settings_, std::make_unique<SettingsViewModel>(*defaults_, services_.services()));
    auto previousFramework = std::exchange(framework_, std::make_unique<testing::FakeUpdateFramework>());
    auto previousUpdater = std::exchange(updater_, std::make_unique<SoftwareUpdater>(*framework_, clock_));
    auto previousInactive
        = std::exchange(inactiveUpdater_, std::make_unique<SoftwareUpdater>(inactiveFramework_, clock_));
    Q_EMIT reopened();
}

QVariant GeneralSettingsPagesFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}

void GeneralSettingsPagesFixture::deliver()
{
    QCoreApplication::processEvents();
}

void GeneralSettingsPagesFixture::reportCanCheck(bool canCheck)
{
    // The state is set before the handler runs, so the updater finds the same answer whether it
    // reads the argument or the framework.
    framework_->canCheck = canCheck;
    framework_->handlers.canCheckChanged(canCheck);
    deliver();
}

void GeneralSettingsPagesFixture::reportAutomaticChecks(bool on)
{
    framework_->automaticallyChecks = on;
    framework_->handlers.automaticallyChecksChanged(on);
    deliver();
}

void GeneralSettingsPagesFixture::reportAbortedAttempt(const QString& error)
{
    framework_->handlers.attemptAborted(error);
    deliver();
}

void GeneralSettingsPagesFixture::reportNoUpdate()
{
    framework_->handlers.noUpdateFound();
    deliver();
}
