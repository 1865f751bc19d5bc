/*
 * Drives SoftwareUpdater with a fake framework and a clock moved by hand. Tests report through
 * framework.handlers, as the framework would, and call deliver() before they look, because the
 * updater applies reports on a later turn of the main loop. Time passes only through
 * scheduler.advance(), which triggers the check after launch. What the updater asks for is read
 * from the fake's counters.
 */
#include "Core/Updates/SoftwareUpdater.h"
#include "Core/Updates/FakeUpdateFramework.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveSoftwareUpdateFramework.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The updater holds on to the framework and the scheduler, so it is declared after them: built
// last and destroyed first.
class SoftwareUpdaterTest : public ::testing::Test {
protected:
    // The reports are applied on a later turn of the main loop.
    static void deliver() { QCoreApplication::processEvents(); }

    testing::FakeUpdateFramework framework;
    ManualScheduler scheduler;
    SoftwareUpdater updater {framework, scheduler};
};

TEST(SoftwareUpdaterLabelTest, AddsTheBuildOnlyWhenItSaysMore)
{
    EXPECT_EQ(SoftwareUpdater::versionLabel(QStringLiteral("2.1"), QStringLiteral("2.1")), QStringLiteral("2.1"));
    EXPECT_EQ(SoftwareUpdater::versionLabel(QStringLiteral("2.1"), QString()), QStringLiteral("2.1"));
    EXPECT_EQ(SoftwareUpdater::versionLabel(QStringLiteral("2.1"), QStringLiteral("214")), QStringLiteral("2.1 (214)"));
}

TEST_F(SoftwareUpdaterTest, ChecksOnceTwoSecondsAfterLaunchWhenAllowed)
{
    // The hourly interval is handed over on construction, before any time has passed.
    EXPECT_EQ(framework.interval, 3600);
    scheduler.advance(1.9);
    EXPECT_EQ(framework.backgroundChecks, 0);
    scheduler.advance(0.2);
    EXPECT_EQ(framework.backgroundChecks, 1);
    // Far more than the 3600 seconds go by without another call: the launch check runs once, and
    // the updater schedules no repeats here.
    scheduler.advance(10000);
    EXPECT_EQ(framework.backgroundChecks, 1);
}

TEST_F(SoftwareUpdaterTest, NoLaunchCheckWhenTheFrameworkCannotCheckThen)
{
    // The fake's own canCheck stays true, so the updater must be going by the reported value when
    // the two seconds are over.
    framework.handlers.canCheckChanged(false);
    deliver();
    EXPECT_FALSE(updater.canCheckForUpdates());
    scheduler.advance(3);
    EXPECT_EQ(framework.backgroundChecks, 0);
}

TEST_F(SoftwareUpdaterTest, ASwitchReachesTheFrameworkOnceAndItsEchoPublishesNothing)
{
    QSignalSpy changes(&updater, &SoftwareUpdater::changed);
    // The fake answers this write by calling its change handler at once. That echo is applied in
    // deliver() and carries the value the updater already has, so it must cause neither a second
    // signal nor a second write.
    updater.setAutomaticallyDownloadsUpdates(true);
    EXPECT_EQ(framework.settingWrites, 1);
    EXPECT_TRUE(framework.automaticallyDownloads);
    deliver();
    EXPECT_EQ(changes.count(), 1);
    // A change made in the framework reaches the program.
    framework.handlers.automaticallyChecksChanged(false);
    deliver();
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    // Still the one write from before: a change that came from the framework is not written back
    // to it.
    EXPECT_EQ(framework.settingWrites, 1);
}

TEST_F(SoftwareUpdaterTest, OfferedUpdatesComeAndGoWithTheFlow)
{
    framework.handlers.validUpdateFound({QStringLiteral("2.1"), QStringLiteral("214")});
    deliver();
    EXPECT_TRUE(updater.isUpdateAvailable());
    EXPECT_EQ(updater.latestVersionString(), QStringLiteral("2.1 (214)"));
    // A failed attempt records its error but does not withdraw the offer found earlier. The report
    // of no update then clears both.
    framework.handlers.attemptAborted(QStringLiteral("The feed could not be read."));
    deliver();
    EXPECT_TRUE(updater.isUpdateAvailable());
    EXPECT_EQ(updater.lastUpdateError(), QStringLiteral("The feed could not be read."));
    framework.handlers.noUpdateFound();
    deliver();
    EXPECT_FALSE(updater.isUpdateAvailable());
    EXPECT_FALSE(updater.hasUpdateError());
    // Both reports are queued before one deliver() and applied in order. The end of the flow
    // withdraws the offer, but the version text stays.
    framework.handlers.updateLeftToTheProgram({QStringLiteral("2.2"), QString()});
    framework.handlers.updateFlowWillEnd();
    deliver();
    EXPECT_FALSE(updater.isUpdateAvailable());
    EXPECT_EQ(updater.latestVersionString(), QStringLiteral("2.2"));
}

TEST_F(SoftwareUpdaterTest, ADownloadedUpdateStaysOfferedAndInstallsOnceFromTheNotice)
{
    int installs = 0;
    // The framework hands over a callback that starts the installation. While the updater holds
    // it, the end of the flow does not withdraw the offer, unlike in the test above.
    framework.handlers.willInstallOnQuit({QStringLiteral("3.0"), QStringLiteral("300")}, [&installs] { ++installs; });
    framework.handlers.updateFlowWillEnd();
    deliver();
    EXPECT_TRUE(updater.isUpdateAvailable());
    EXPECT_TRUE(updater.isUpdateReadyToInstall());
    updater.installOrShowUpdate();
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(framework.userChecks, 0);
    // The callback was used up by the first call, so this one falls back to a check started by the
    // user and does not install twice.
    updater.installOrShowUpdate();
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(framework.userChecks, 1);
}

TEST(SoftwareUpdaterInactiveTest, WithoutAFrameworkNothingIsCheckedOrOffered)
{
    InactiveSoftwareUpdateFramework framework;
    ManualScheduler scheduler;
    SoftwareUpdater updater(framework, scheduler);
    // Goes past the two-second mark, so the launch check has had its chance to run.
    scheduler.advance(5);
    EXPECT_FALSE(updater.canCheckForUpdates());
    EXPECT_FALSE(updater.isUpdateAvailable());
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    EXPECT_FALSE(updater.isAvailable());
}

} // namespace
} // namespace larkspire
