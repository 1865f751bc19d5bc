/*
 * Drives FeatureMonitoringReconciler with logging fakes, settings kept in memory and a clock that
 * moves only when told to. A typical test writes settings, calls launch(), changes a setting or
 * activates the application, runs the clock and compares the log. Changes of settings reach the
 * reconciler through the clock, so an entry appearing before it runs was caused by a direct call.
 * Covered are the full pass, the subscriptions, the hand-over after a permission is granted, the
 * delayed first calendar read, declared monitors and the shutdown. Activation is emitted on
 * qGuiApp, so a QGuiApplication must exist while these tests run.
 */
#include "App/FeatureMonitoringReconciler.h"
#include "FeatureMonitoringFakes.h"
#include "Features/Calendar/CalendarSettingsStore.h"
#include "Features/LockScreen/LockScreenFeatureSettingsStore.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/ManualScheduler.h"

#include "Support/InMemoryUserDefaults.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::FeatureLog;

// Member order matters. The stores need defaults, features needs log, and registry takes pointers
// into the stores and fakes, so each comes after what it uses. The reconciler is last and is
// therefore destroyed first, while everything it was built from still exists.
class FeatureMonitoringReconcilerTest : public ::testing::Test {
protected:
    // Only builds the reconciler. Nothing is observed or run until the test asks, which lets tests
    // look at the first pass or the shutdown alone.
    std::unique_ptr<FeatureMonitoringReconciler> makeReconciler(
        bool isRunningUITests = false, const std::vector<FeatureMonitorDeclaration>* declared = nullptr)
    {
        return std::make_unique<FeatureMonitoringReconciler>(FeatureMonitoringReconciler::Dependencies {
            .mediaAndFiles = media,
            .connectivity = connectivity,
            .homePage = home,
            .features = registry,
            .fullDiskAccess = fileAccess,
            .accessibility = accessibility,
            .scheduler = clock,
            .isRunningUITests = isRunningUITests,
            .declaredMonitors = declared,
        });
    }
    // Observes, lets the deliveries of the values at subscription run, and forgets the log so far.
    void launch()
    {
        // Also replaces a reconciler from an earlier launch(), which the calendar test with
        // several rows relies on.
        reconciler = makeReconciler();
        reconciler->observeFeatureMonitoringChanges();
        // Runs what is due now without moving time on, so the delayed first calendar read stays
        // outstanding.
        clock.runUntilIdle();
        log.entries.clear();
    }
    void becomeActive()
    {
        // Emits the signal by hand, since a test run has no window that would activate the
        // application. Work queued by the activation is then run as well.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        clock.runUntilIdle();
    }

    // Points the registry at the switches in the fixture's stores. It takes any registry, so the
    // test for absent features can pass an empty one and still have the switches.
    FeatureServiceRegistry withSwitches(FeatureServiceRegistry shared)
    {
        notifications.fillSourceSwitches(shared.notificationSwitches);
        shared.notificationSwitches.smartModeEnabled = &smart.isSmartModeEnabled;
        shared.notificationSwitches.smartInboxEnabled = &smart.isSmartInboxEnabled;
        shared.calendarEnabled = &calendar.isCalendarLiveActivityEnabled;
        shared.calendarPermissionPending = &calendar.isPermissionPending;
        shared.lockScreenMediaPanelSwitch = &lockScreen.isLockScreenMediaPanelEnabled;
        return shared;
    }

    // Tests decide when deliveries and delays happen, so none of them sleeps.
    ManualScheduler clock;
    larkspire::testing::InMemoryUserDefaults defaults;
    MediaAndFilesSettingsStore media {defaults};
    ConnectivitySettingsStore connectivity {defaults};
    CalendarSettingsStore calendar {defaults};
    LockScreenFeatureSettingsStore lockScreen {defaults};
    HomePageSettingsStore home {defaults};
    FeatureLog log;
    testing::FakeFeatures features {log};
    NotificationsSettingsStore notifications {defaults};
    SmartSettingsStore smart {defaults};
    // Must stay below the calendar, lock-screen, notifications and Smart stores, because
    // withSwitches() takes the addresses of their settings.
    FeatureServiceRegistry registry = withSwitches(features.registry());
    testing::FakeFileAccess fileAccess;
    testing::FakeAccessibility accessibility;
    std::unique_ptr<FeatureMonitoringReconciler> reconciler;
};

TEST_F(FeatureMonitoringReconcilerTest, TheLaunchPassFollowsTheDefaultsInTheFixedOrder)
{
    reconciler = makeReconciler();
    // The clock is not run before the comparison, so the whole list comes from this call. Mail,
    // Messages and banners are off by default and are stopped explicitly rather than skipped.
    reconciler->observeFeatureMonitoringChanges();
    // The full pass runs at once; the deliveries of the values at subscription come later.
    EXPECT_EQ(log.entries,
        (QStringList {"focus.reconcile:on", "focus.reconcile:on", "wifi.reconcile", "vpn.reconcile", "nowPlaying.start",
            "downloads.start", "timer.start", "codingAgents.start", "meetings.start", "mail.stop", "inbox.recompute",
            "messages.stop", "drives.images:on", "drives.start", "banners.unrequest", "banners.detach",
            "weather.start"}));
    log.entries.clear();
    // Now the first values arrive. Rows that do not skip them act a second time, which is why
    // codingAgents logs another "start".
    clock.runUntilIdle();
    EXPECT_TRUE(log.of(QStringLiteral("nowPlaying")).contains(QStringLiteral("filter:any")));
    EXPECT_EQ(
        log.of(QStringLiteral("codingAgents")), QStringList {"start"}); // the finished-alert row skips its first value
    EXPECT_FALSE(log.of(QStringLiteral("meetings")).contains(QStringLiteral("rejudge")));
    EXPECT_TRUE(log.of(QStringLiteral("weather")).isEmpty()); // the weather rows skip their first values
}

// One feature's rule: the settings written before launch and what the full pass then asks of the feature.
struct RuleInputs {
    // References, so that a case changes the fixture's own stores and fakes.
    MediaAndFilesSettingsStore& media;
    LockScreenFeatureSettingsStore& lockScreen;
    NotificationsSettingsStore& notifications;
    SmartSettingsStore& smart;
    HomePageSettingsStore& home;
    testing::FakeFileAccess& files;
    testing::FakeAccessibility& trust;
};

// The name appears only in failure messages and not in the test name, so it may contain spaces.
struct RuleCase {
    const char* name;
    std::function<void(RuleInputs&)> arrange;
    QString feature;
    QStringList expected;
};

// Takes its parameter through WithParamInterface, because the fixture already derives from
// ::testing::Test and TestWithParam would bring in a second one.
class FeatureRuleTest : public FeatureMonitoringReconcilerTest, public ::testing::WithParamInterface<RuleCase> { };

TEST_P(FeatureRuleTest, StartsOrStopsTheMonitorFromItsInputs)
{
    RuleInputs inputs {media, lockScreen, notifications, smart, home, fileAccess, accessibility};
    // Arranged before launch(), so the settings count as starting values and not as changes.
    GetParam().arrange(inputs);
    launch();
    // launch() has emptied the log, so this one pass gives exactly one set of entries for the
    // feature.
    reconciler->runFullPass();
    EXPECT_EQ(log.of(GetParam().feature), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Rules, FeatureRuleTest,
    ::testing::Values(
        RuleCase {"the lock-screen panel keeps now playing running",
            [](RuleInputs& in) { in.media.isNowPlayingLiveActivityEnabled.set(false); }, "nowPlaying", {"start"}},
        RuleCase {"now playing stops with both switches off",
            [](RuleInputs& in) {
                // Either switch keeps now playing running. The case above turns off only the first
                // and still expects "start", so both must be off for "stop".
                in.media.isNowPlayingLiveActivityEnabled.set(false);
                in.lockScreen.isLockScreenMediaPanelEnabled.set(false);
            },
            "nowPlaying", {"stop"}},
        RuleCase {"the Smart inbox runs Mail with its switch off",
            [](RuleInputs& in) {
                // Mail's own switch stays off. Smart mode and the Smart inbox together are enough
                // to run it, with the file access granted by default.
                in.smart.isSmartModeEnabled.set(true);
                in.smart.isSmartInboxEnabled.set(true);
            },
            "mail", {"start"}},
        RuleCase {"Mail needs the file access",
            [](RuleInputs& in) {
                // The switch alone is not enough: without the file access the monitor is stopped.
                in.notifications.isAppleMailNotificationsEnabled.set(true);
                in.files.granted = false;
            },
            "mail", {"stop"}},
        RuleCase {"Messages with its switch and the file access",
            [](RuleInputs& in) { in.notifications.isMessagesNotificationsEnabled.set(true); }, "messages", {"start"}},
        RuleCase {"banners need the trust",
            [](RuleInputs& in) {
                // Without the trust, a switched-on feature is treated as if it were off: first the
                // request is withdrawn, then the monitor is detached.
                in.notifications.isSystemNotificationsEnabled.set(true);
                in.trust.trusted = false;
            },
            "banners", {"unrequest", "detach"}},
        RuleCase {"banners with the switch and the trust",
            [](RuleInputs& in) { in.notifications.isSystemNotificationsEnabled.set(true); }, "banners",
            {"request", "start"}},
        RuleCase {"meetings off clears the shown call",
            [](RuleInputs& in) { in.media.isMeetingsLiveActivityEnabled.set(false); }, "meetings",
            {"stopMonitor", "clear"}},
        RuleCase {"drives off, disk images set first",
            [](RuleInputs& in) {
                // The disk-image setting is passed on even though the monitor is about to stop,
                // and it goes first.
                in.notifications.isExternalDrivesNotificationsEnabled.set(false);
                in.notifications.isExternalDrivesIncludeDiskImagesEnabled.set(false);
            },
            "drives", {"images:off", "stop"}},
        RuleCase {"a disabled weather page withdraws its suggestion",
            [](RuleInputs& in) { in.home.homePageDisabled.set({HomePages::camera, HomePages::weather}); }, "weather",
            {"cancelRefresh"}},
        RuleCase {"downloads off", [](RuleInputs& in) { in.media.isDownloadsLiveActivityEnabled.set(false); },
            "downloads", {"stop"}}));

TEST_F(FeatureMonitoringReconcilerTest, MessagesAsksForTheFileAccessOnlyWhileSwitchedOn)
{
    launch();
    // The launch itself may have asked, so counting starts here.
    fileAccess.queries = 0;
    // Keeps Mail off, since it uses the same file access and could add to the count.
    notifications.isAppleMailNotificationsEnabled.set(false);
    notifications.isMessagesNotificationsEnabled.set(true);
    clock.runUntilIdle();
    notifications.isMessagesNotificationsEnabled.set(false);
    clock.runUntilIdle();
    EXPECT_EQ(fileAccess.queries, 1); // the switch on, then off without asking
    EXPECT_EQ(log.of(QStringLiteral("messages")), (QStringList {"start", "stop"}));
}

TEST_F(FeatureMonitoringReconcilerTest, ChangesAreActedOnLaterAndRepeatsAreDropped)
{
    launch();
    media.isDownloadsLiveActivityEnabled.set(false);
    // The write alone does nothing; the reaction waits in the clock's queue.
    EXPECT_TRUE(log.entries.isEmpty());
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, QStringList {"downloads.stop"});
    // The log is not cleared, so a repeat that was acted on would show as a second
    // "downloads.stop".
    media.isDownloadsLiveActivityEnabled.set(false);
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, QStringList {"downloads.stop"});
}

TEST_F(FeatureMonitoringReconcilerTest, JoinedSettingsActOnceForAChangeOfTheirCombination)
{
    launch();
    // Smart mode alone changes the combination, so the rule is evaluated again, but without the
    // Smart inbox the result is still "stop".
    smart.isSmartModeEnabled.set(true);
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, (QStringList {"mail.stop", "inbox.recompute"}));
    smart.isSmartInboxEnabled.set(true);
    // The second write leaves the combination as it is, so Mail gets one "start" and not two.
    smart.isSmartInboxEnabled.set(true);
    clock.runUntilIdle();
    EXPECT_EQ(log.of(QStringLiteral("mail")), (QStringList {"stop", "start"}));

    log.entries.clear();
    // The combination changed, so the rule runs and asks for a start again, although the monitor
    // was already running.
    media.isNowPlayingLiveActivityEnabled.set(false);
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, QStringList {"nowPlaying.start"}); // the lock-screen panel still wants it
}

TEST_F(FeatureMonitoringReconcilerTest, SkipFirstRowsReactOnlyToLaterChanges)
{
    launch();
    // Distinct, then skip first: writing the current value is no change.
    media.isCodingAgentsFinishedAlertEnabled.set(true);
    // Both writes repeat the values the settings already have.
    media.isMeetingsOtherAppsEnabled.set(false);
    clock.runUntilIdle();
    EXPECT_TRUE(log.entries.isEmpty());
    media.isCodingAgentsFinishedAlertEnabled.set(false);
    media.isMeetingsOtherAppsEnabled.set(true);
    clock.runUntilIdle();
    // The alert is applied and the calls are judged again, with no restart of either monitor.
    EXPECT_EQ(log.entries, (QStringList {"codingAgents.apply", "meetings.rejudge"}));

    // Skip first, then distinct: the first value written after launch counts even when unchanged.
    log.entries.clear();
    // The first write passes because nothing was kept to compare it with; the second equals the
    // first and is dropped. Two writes thus give one "republish".
    home.isWeatherInNotchEnabled.set(true);
    home.isWeatherInNotchEnabled.set(true);
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, QStringList {"weather.republish"});
    // Switching the notch weather off republishes and also takes the weather's candidate away, so
    // it does not linger.
    home.isWeatherInNotchEnabled.set(false);
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, (QStringList {"weather.republish", "candidates.remove:weather"}));
}

TEST_F(FeatureMonitoringReconcilerTest, DiskImagesAndTheSourceFilterReachTheirFeaturesWithoutARestart)
{
    launch();
    // The whole log is compared below, so a stop or start of either monitor would fail the test.
    notifications.isExternalDrivesIncludeDiskImagesEnabled.set(false);
    media.nowPlayingSourceFilter.set(NowPlayingSourceFilter::spotify);
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, (QStringList {"drives.images:off", "nowPlaying.filter:spotify"}));
}

TEST_F(FeatureMonitoringReconcilerTest, AChangeOfTheDisabledHomePagesRunsTheFullPass)
{
    launch();
    home.homePageDisabled.set({HomePages::weather, HomePages::camera});
    clock.runUntilIdle();
    // No setting of the downloads was touched, so their "start" can only come from a full pass.
    EXPECT_TRUE(log.of(QStringLiteral("downloads")).contains(QStringLiteral("start")));
    EXPECT_EQ(log.of(QStringLiteral("weather")), QStringList {"cancelRefresh"});
    EXPECT_EQ(log.of(QStringLiteral("candidates")), QStringList {"remove:weather"});

    // The same pages in another order are no change.
    log.entries.clear();
    // The comparison ignores the order of the pages. Otherwise a mere reordering would run the
    // full pass and fill the log.
    home.homePageDisabled.set({HomePages::camera, HomePages::weather});
    clock.runUntilIdle();
    EXPECT_TRUE(log.entries.isEmpty());
}

TEST_F(FeatureMonitoringReconcilerTest, WiFiAndVpnAreReconciledOnceAndFocusOnlyWhenItsRequestChanges)
{
    launch();
    reconciler->runFullPass();
    // The request was already true after the launch, so setMonitoringRequested() reports no change
    // and nothing is reconciled.
    EXPECT_TRUE(log.of(QStringLiteral("focus")).isEmpty());
    connectivity.isFocusLiveActivityEnabled.set(false);
    // Called without running the clock, so the single entry comes from this pass and not from the
    // delivery of the switch.
    reconciler->runFullPass();
    EXPECT_EQ(log.of(QStringLiteral("focus")), QStringList {"reconcile:off"});
    // Their launch entries were cleared by launch(), and neither of the two later passes
    // reconciled them again.
    EXPECT_TRUE(log.of(QStringLiteral("wifi")).isEmpty());
    EXPECT_TRUE(log.of(QStringLiteral("vpn")).isEmpty());
}

// A permission hand-over: the permission, the pending flag and the switch before; the flag and the switch after.
struct HandOverCase {
    bool granted;
    bool pending;
    bool enabled;
    bool pendingAfter;
    bool enabledAfter;
};

class PermissionHandOverTest : public FeatureMonitoringReconcilerTest,
                               public ::testing::WithParamInterface<HandOverCase> { };

// Settings are prepared, the program is launched and then activated; only the activation is meant
// to settle them.
TEST_P(PermissionHandOverTest, SettlesMailMessagesAndBannersWhenTheProgramBecomesActive)
{
    const HandOverCase& c = GetParam();
    fileAccess.granted = c.granted;
    // One flag stands for both permissions: the file access behind Mail and Messages, and the
    // trust behind the banners.
    accessibility.trusted = c.granted;
    // Pairs of pending flag and switch, so that the same row is checked for three features in one
    // run.
    const std::array<std::pair<StoredDefault<bool>*, StoredDefault<bool>*>, 3> switches {{
        {&notifications.isAppleMailNotificationsPermissionPending, &notifications.isAppleMailNotificationsEnabled},
        {&notifications.isMessagesNotificationsPermissionPending, &notifications.isMessagesNotificationsEnabled},
        {&notifications.isSystemNotificationsPermissionPending, &notifications.isSystemNotificationsEnabled},
    }};
    for (const auto& [pending, enabled] : switches) {
        pending->set(c.pending);
        enabled->set(c.enabled);
    }
    launch();
    becomeActive();
    for (const auto& [pending, enabled] : switches) {
        EXPECT_EQ(pending->value(), c.pendingAfter) << enabled->key().toStdString();
        EXPECT_EQ(enabled->value(), c.enabledAfter) << enabled->key().toStdString();
    }
}

// With the permission, a pending flag turns the switch on, and without one the switch stays as it
// was. Without the permission the switch ends off. The flag is cleared in any case, so the first
// row goes from pending and off to not pending and on.
INSTANTIATE_TEST_SUITE_P(Cases, PermissionHandOverTest,
    ::testing::Values(HandOverCase {true, true, false, false, true}, // granted while pending: on
        HandOverCase {true, false, false, false, false}, // granted, nothing pending: unchanged
        HandOverCase {true, false, true, false, true}, HandOverCase {false, true, true, false, false}, // denied: off
        HandOverCase {false, false, true, false, false}));

TEST_F(FeatureMonitoringReconcilerTest, AGrantedTrustStartsTheBannersThroughTheirSwitch)
{
    notifications.isSystemNotificationsPermissionPending.set(true);
    launch();
    becomeActive();
    EXPECT_TRUE(notifications.isSystemNotificationsEnabled.value());
    // Looks at the last two entries only, because the activation may log the banners' earlier,
    // switched-off state first. The hand-over sets the switch, and its subscription then requests
    // and starts.
    EXPECT_EQ(log.of(QStringLiteral("banners")).mid(log.of(QStringLiteral("banners")).size() - 2),
        (QStringList {"request", "start"}));
}

TEST_F(FeatureMonitoringReconcilerTest, TheCalendarsAreFirstReadAfterTheStartUpDelay)
{
    launch();
    // An activation during the delay must not bring the first read forward.
    becomeActive();
    EXPECT_TRUE(log.of(QStringLiteral("calendar")).isEmpty());
    // Stops 0.1 short of the delay, so that the next step is the one that reaches it.
    clock.advance(FeatureMonitoringReconciler::calendarStartUpDelay - 0.1);
    EXPECT_TRUE(log.of(QStringLiteral("calendar")).isEmpty());
    clock.advance(0.1);
    EXPECT_EQ(log.of(QStringLiteral("calendar")), (QStringList {"enable", "refresh"}));
    // From then on each activation reads them again.
    log.entries.clear();
    becomeActive();
    EXPECT_EQ(log.of(QStringLiteral("calendar")), (QStringList {"enable", "refresh"}));
}

TEST_F(FeatureMonitoringReconcilerTest, TheCalendarSwitchActsOnTheCalendarsBeforeTheStartUpDelayEnds)
{
    launch();
    // Switching off takes effect at once, although the delayed first read is still outstanding.
    calendar.isCalendarLiveActivityEnabled.set(false);
    clock.runUntilIdle();
    EXPECT_EQ(log.of(QStringLiteral("calendar")), (QStringList {"disable", "stop"}));
    log.entries.clear();
    // A switched-off calendar would log "disable" and "stop" if the delayed read still took place,
    // so the empty log shows that it no longer does.
    clock.advance(FeatureMonitoringReconciler::calendarStartUpDelay);
    EXPECT_TRUE(log.of(QStringLiteral("calendar")).isEmpty());
    calendar.isCalendarLiveActivityEnabled.set(true);
    clock.runUntilIdle();
    EXPECT_EQ(log.of(QStringLiteral("calendar")), (QStringList {"enable", "refresh"}));
}

TEST_F(FeatureMonitoringReconcilerTest, TheCalendarsAreAskedOnlyWhileSwitchedOnOrAskedFor)
{
    // The switch, the pending flag and the calls expected both at the first read and at a later
    // activation.
    struct Case {
        bool isEnabled;
        bool isPending;
        QStringList expected;
    };
    // In the second row the monitor stays disabled but the access is still refreshed, since a
    // pending calendar waits for news of its permission.
    for (const Case& row : {Case {false, false, {"disable", "stop"}}, Case {false, true, {"disable", "refresh"}},
             Case {true, false, {"enable", "refresh"}}}) {
        calendar.isCalendarLiveActivityEnabled.set(row.isEnabled);
        calendar.isPermissionPending.set(row.isPending);
        // Each row gets a new reconciler, so each goes through its own start-up delay.
        launch();
        clock.advance(FeatureMonitoringReconciler::calendarStartUpDelay);
        EXPECT_EQ(log.of(QStringLiteral("calendar")), row.expected) << row.isEnabled << row.isPending;
        log.entries.clear();
        becomeActive();
        EXPECT_EQ(log.of(QStringLiteral("calendar")), row.expected) << row.isEnabled << row.isPending;
    }
}

TEST_F(FeatureMonitoringReconcilerTest, OnlyFullCalendarAccessSwitchesAPendingCalendarOn)
{
    calendar.isCalendarLiveActivityEnabled.set(false);
    calendar.isPermissionPending.set(true);
    launch();
    clock.advance(FeatureMonitoringReconciler::calendarStartUpDelay);
    // Without full access the flag stays set and the switch stays off. Mail, Messages and banners
    // differ: there an activation without the permission clears the flag.
    becomeActive();
    EXPECT_FALSE(calendar.isCalendarLiveActivityEnabled.value());
    EXPECT_TRUE(calendar.isPermissionPending.value());

    features.calendar.fullAccess = true;
    log.entries.clear();
    // The operation first runs with the switch off, giving "disable" and "refresh". The settled
    // access then turns the switch on, and its delivery adds "enable" and "refresh".
    becomeActive();
    EXPECT_TRUE(calendar.isCalendarLiveActivityEnabled.value());
    EXPECT_FALSE(calendar.isPermissionPending.value());
    // The switch's own subscription runs the operation again with the feature on.
    EXPECT_EQ(log.of(QStringLiteral("calendar")), (QStringList {"disable", "refresh", "enable", "refresh"}));
}

// The reconcilers here never observe anything, so stopping must not depend on a previous launch.
// Under UI testing the same calls are expected, although starting does nothing there.
TEST_F(FeatureMonitoringReconcilerTest, TerminationStopsEveryMonitorInTheShutdownOrderInBothModes)
{
    for (const bool isRunningUITests : {false, true}) {
        log.entries.clear();
        reconciler = makeReconciler(isRunningUITests);
        // Gives the entries up to "meetings.clear"; the notification monitors, from "mail.stop"
        // on, follow with the second call.
        reconciler->stopFeatureMonitors();
        reconciler->stopNotificationMonitors();
        EXPECT_EQ(log.entries,
            (QStringList {"focus.withdraw", "wifi.withdraw", "vpn.withdraw", "nowPlaying.stop", "downloads.stop",
                "timer.stop", "codingAgents.stop", "meetings.stopMonitor", "meetings.clear", "mail.stop",
                "messages.stop", "drives.stop", "banners.unrequest", "banners.detach"}));
    }
    // With no features registered, the two calls only have to return; nothing is compared.
    registry = {};
    reconciler->stopFeatureMonitors();
    reconciler->stopNotificationMonitors();
}

// A feature's own store with the two switches its monitor needs.
class DeclaredFeatureSettings : public SettingsStoreBase {
public:
    using SettingsStoreBase::SettingsStoreBase;
    StoredDefault<bool> isShown {*this, QStringLiteral("settings.sample.shown"), true};
    StoredDefault<bool> isAllowed {*this, QStringLiteral("settings.sample.allowed"), true};
};

TEST_F(FeatureMonitoringReconcilerTest, DeclaredMonitorsFollowTheSharedOnesAndTheirSwitches)
{
    DeclaredFeatureSettings own {defaults};
    testing::LoggedMonitor<MonitoredFeature> declared {log, QStringLiteral("declared")};
    // The declaration holds pointers to the two switches, and the monitor runs only while both are
    // on.
    const std::vector<FeatureMonitorDeclaration> monitors {{.name = QStringLiteral("sample"),
        .monitor = &declared,
        .switches = {&own.isShown, &own.isAllowed},
        .runs = {}}};
    reconciler = makeReconciler(false, &monitors);
    reconciler->observeFeatureMonitoringChanges();
    // Declared monitors start after the shared ones, so theirs is the last entry of the full pass.
    EXPECT_EQ(log.entries.mid(log.entries.size() - 2), (QStringList {"weather.start", "declared.start"}));
    clock.runUntilIdle();
    log.entries.clear();

    // One switch off is enough to stop the monitor, even though isShown is still on.
    own.isAllowed.set(false);
    EXPECT_TRUE(log.entries.isEmpty());
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, QStringList {"declared.stop"});
    own.isAllowed.set(false);
    clock.runUntilIdle();
    EXPECT_EQ(log.entries, QStringList {"declared.stop"});

    log.entries.clear();
    // In the shutdown the declared monitor again comes after the shared feature monitors, and it
    // belongs to this call, not to stopNotificationMonitors().
    reconciler->stopFeatureMonitors();
    EXPECT_EQ(log.entries.mid(log.entries.size() - 2), (QStringList {"meetings.clear", "declared.stop"}));
}

TEST_F(FeatureMonitoringReconcilerTest, NothingAtAllUnderUITesting)
{
    reconciler = makeReconciler(true);
    reconciler->observeFeatureMonitoringChanges();
    // The trust is granted by default, so outside UI testing this activation would turn the switch
    // on. That it stays off shows that the hand-over is skipped too.
    notifications.isSystemNotificationsPermissionPending.set(true);
    media.isDownloadsLiveActivityEnabled.set(false);
    reconciler->runFullPass();
    becomeActive();
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_FALSE(notifications.isSystemNotificationsEnabled.value());
}

TEST_F(FeatureMonitoringReconcilerTest, AbsentFeaturesMakeTheirOperationsDoNothing)
{
    // The monitors are absent, their stores are not.
    registry = withSwitches({});
    // Together with the file access, which is granted by default, this makes the activation turn
    // Mail's switch on.
    notifications.isAppleMailNotificationsPermissionPending.set(true);
    launch();
    // Writes settings behind three different operations, each of which then finds no feature to
    // call.
    media.isDownloadsLiveActivityEnabled.set(false);
    home.isWeatherInNotchEnabled.set(false);
    home.homePageDisabled.set({HomePages::weather});
    becomeActive();
    EXPECT_TRUE(log.entries.isEmpty());
    // The hand-over is a matter of the settings and still happens.
    EXPECT_TRUE(notifications.isAppleMailNotificationsEnabled.value());
}

TEST_F(FeatureMonitoringReconcilerTest, ProvidersFollowTheSettingsAndAnswerTheirDefaultsOnceTheReconcilerIsGone)
{
    launch();
    // Fatal checks, since calling a provider that was never set would throw.
    ASSERT_TRUE(features.codingAgents.showsFinished);
    ASSERT_TRUE(features.meetings.includesOtherApps);
    ASSERT_TRUE(features.meetings.isOwnCameraOn);
    // The clock is not run before the calls below, so the providers must read the settings at the
    // moment they are asked.
    media.isCodingAgentsFinishedAlertEnabled.set(false);
    media.isMeetingsOtherAppsEnabled.set(true);
    home.isCameraStarted.set(true);
    EXPECT_FALSE(features.codingAgents.showsFinished());
    EXPECT_TRUE(features.meetings.includesOtherApps());
    EXPECT_TRUE(features.meetings.isOwnCameraOn());

    // The fakes still hold the providers, which now have no reconciler behind them. Each must
    // answer the opposite of what was just set, which proves that the answer is the fixed default.
    reconciler.reset();
    EXPECT_TRUE(features.codingAgents.showsFinished());
    EXPECT_FALSE(features.meetings.includesOtherApps());
    EXPECT_FALSE(features.meetings.isOwnCameraOn());
    // Late deliveries do nothing.
    media.isDownloadsLiveActivityEnabled.set(false);
    // Runs the clock as well, so deliveries queued before and after the reset arrive with the
    // reconciler gone.
    becomeActive();
    EXPECT_FALSE(log.entries.contains(QStringLiteral("downloads.stop")));
}

} // namespace
} // namespace larkspire
