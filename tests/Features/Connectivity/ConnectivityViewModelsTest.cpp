/*
 * Drives the Wi-Fi and VPN view models, the VPN page model, the monitor lease and the battery
 * monitor against fakes, with a hand-moved clock in place of real timers. The two view model
 * fixtures subscribe to the events first and reconcile monitoring second, so a test body starts
 * with a running monitor and an empty event list. A test then sets fields on the fake monitor,
 * sends a report, and checks the published values and recorded events. VPN lookups stay queued in
 * the fake services until a test answers one by index, which lets answers arrive late or out of
 * order.
 */
#include "ConnectivityFakes.h"

#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Features/Connectivity/HotspotBatteryMonitor.h"
#include "Features/Connectivity/SharedConnectivityMonitorLease.h"
#include "Features/Connectivity/VpnPageViewModel.h"
#include "Features/Connectivity/VpnViewModel.h"
#include "Features/Connectivity/WifiViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Support/InMemoryUserDefaults.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::FakeVpnServices;
using testing::FakeWifiMonitor;
using testing::vpnService;

// The Wi-Fi view model over a monitor the test drives and a clock it moves.
class WifiViewModelTest : public ::testing::Test {
protected:
    WifiViewModelTest()
    {
        subscription = viewModel.wifiEvent.subscribe(nullptr,
            [this](const std::optional<WifiEvent>& event) {
                // The event value is optional; empty values are left out so that the list holds
                // real announcements and can be compared whole.
                if (event) {
                    events.push_back(*event);
                }
            },
            {.dropFirst = true});
        // This starts the monitor without a prior request, whereas the restart test requests
        // monitoring again after a withdrawal before it reconciles.
        viewModel.reconcileMonitoringState();
    }

    // Order matters here: the view model is built from the three members above it, and the
    // subscription comes last so that it is destroyed before the vector its callback writes to.
    FakeWifiMonitor monitor;
    ManualScheduler scheduler;
    // Without a session it does not browse, so the battery levels in these tests come from the
    // fake monitor.
    HotspotBatteryMonitor hotspotBattery {nullptr};
    WifiViewModel viewModel {monitor, scheduler, hotspotBattery};
    std::vector<WifiEvent> events;
    Subscription subscription;
};

TEST_F(WifiViewModelTest, TheFirstReportSetsTheStateSilentlyAndLaterOnesAnnounceChanges)
{
    EXPECT_EQ(monitor.starts, 1);
    monitor.name = QStringLiteral("Home");
    monitor.level = 0.6;
    // The flags are Wi-Fi, hotspot and VPN in that order; a second argument of false reports that
    // the internet is gone.
    monitor.report({true, false, false});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(viewModel.wifiConnected.value());
    EXPECT_EQ(viewModel.wifiName.value(), QStringLiteral("Home"));
    EXPECT_DOUBLE_EQ(viewModel.wifiSignalLevel.value(), 0.6);

    // Losing the internet is announced once; regaining it is not.
    monitor.report({false, false, false}, false);
    // Repeating the same report shows that the notice follows the change and not the state.
    monitor.report({false, false, false}, false);
    EXPECT_EQ(events, std::vector {WifiEvent::noInternetConnection});
    EXPECT_TRUE(viewModel.wifiName.value().isEmpty());
    EXPECT_EQ(viewModel.wifiSignalLevel.value(), 0);
    monitor.report({true, false, false});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(events, (std::vector {WifiEvent::noInternetConnection, WifiEvent::wifiConnected}));
}

TEST_F(WifiViewModelTest, AnnouncementsOfOneReportAreSpacedAndANewReportCancelsTheRest)
{
    // This is the first report after the start, yet it is announced: the silence of an initial
    // report does not extend to an active hotspot.
    monitor.report({false, true, false});
    EXPECT_EQ(events, std::vector {WifiEvent::hotspotActive}) << "an active hotspot is announced at once";

    // Hotspot to Wi-Fi: the hide at once, the join 0.4 s later.
    monitor.report({true, false, false});
    EXPECT_EQ(events.back(), WifiEvent::hotspotHide);
    // Stops 0.01 s short of the gap to show that the join is still waiting; the next step reaches
    // 0.4 s and releases it.
    scheduler.advance(0.39);
    EXPECT_EQ(events.size(), 2U);
    scheduler.advance(0.01);
    EXPECT_EQ(events.back(), WifiEvent::wifiConnected);

    // Hotspot lost with the internet: the hide, then the notice; a report 0.2 s later cancels it.
    monitor.report({false, true, false});
    events.clear();
    monitor.report({false, false, false}, false);
    EXPECT_EQ(events, std::vector {WifiEvent::hotspotHide});
    scheduler.advance(0.2);
    monitor.report({false, false, false}, false);
    // This brings the time since the loss to 1.2 s, so a notice still scheduled would have come
    // out. The repeated report holds no change and adds no event of its own.
    scheduler.advance(1);
    EXPECT_EQ(events, std::vector {WifiEvent::hotspotHide});
}

TEST_F(WifiViewModelTest, ARestartMakesTheNextReportInitialAndDropsWhatWasScheduled)
{
    monitor.report({false, true, false});
    // Kept in the fake until the hotspot report after the restart, where the model is expected to
    // show 64.
    monitor.batteryLevel = 64;
    monitor.report({true, false, false}, false);
    ASSERT_EQ(events.back(), WifiEvent::hotspotHide);

    // Two events are recorded by now, hotspotActive and hotspotHide, while the join still waits
    // for its turn.
    viewModel.withdrawMonitoring();
    EXPECT_EQ(monitor.stops, 1);
    scheduler.advance(1);
    EXPECT_EQ(events.size(), 2U) << "the join scheduled before the stop is never published";

    viewModel.setMonitoringRequested(true);
    viewModel.reconcileMonitoringState();
    monitor.report({false, false, false}, false);
    EXPECT_EQ(events.size(), 2U);

    // A battery level counts only while a hotspot is active.
    monitor.reportBattery(50);
    EXPECT_EQ(viewModel.hotspotBatteryLevel.value(), std::nullopt);
    // The 50 pushed without a hotspot is not remembered: this report brings the monitor's own 64,
    // and it takes another push to show 50.
    monitor.report({false, true, false});
    EXPECT_EQ(viewModel.hotspotBatteryLevel.value(), 64);
    monitor.reportBattery(50);
    EXPECT_EQ(viewModel.hotspotBatteryLevel.value(), 50);
    // The views are told a level out of range as it came, apart from "none".
    monitor.reportBattery(-3);
    EXPECT_TRUE(viewModel.isBatteryLevelKnown());
    EXPECT_EQ(viewModel.batteryLevelOrZero(), -3);
    monitor.report({false, false, false});
    EXPECT_FALSE(viewModel.isBatteryLevelKnown());
}

TEST(WifiSignalStepsTest, TheSecondPassStepsUpToTheClampedLevel)
{
    // A target of 1.5 is clamped to 1.0 and passes through every step. For 0.6 the steps 0.18 and
    // 0.44 lie below it and 0.72 would overshoot, so the list ends at 0.6 itself. A target equal
    // to a step, such as 0.44, is not listed twice, and 0.05 or 0 is raised to 0.08.
    const std::initializer_list<std::pair<double, std::vector<double>>> cases {{1.5, {0.18, 0.44, 0.72, 1.0}},
        {1.0, {0.18, 0.44, 0.72, 1.0}}, {0.6, {0.18, 0.44, 0.6}}, {0.44, {0.18, 0.44}}, {0.18, {0.18}}, {0.05, {0.08}},
        {0, {0.08}}};
    for (const auto& [target, steps] : cases) {
        EXPECT_EQ(WifiViewModel::levels(target), steps) << target;
    }
}

TEST(SharedConnectivityMonitorLeaseTest, TheMonitorRunsWhileEitherWantsIt)
{
    FakeWifiMonitor monitor;
    SharedConnectivityMonitorLease lease(monitor);
    lease.setWiFiRequested(true);
    lease.setVPNRequested(true);
    // The VPN side still wants the monitor, so this must not stop it; the second request above
    // must not have started it again either.
    lease.setWiFiRequested(false);
    EXPECT_EQ(monitor.starts, 1);
    EXPECT_EQ(monitor.stops, 0);
    lease.setVPNRequested(false);
    // Withdrawing twice must still count as one stop.
    lease.setVPNRequested(false);
    EXPECT_EQ(monitor.stops, 1);
    EXPECT_FALSE(lease.isMonitoring());
}

TEST(HotspotBatteryMonitorTest, TheFirstUsableLevelCountsWhileBrowsingOnly)
{
    // Order decides, not size: the missing level and the 0 are skipped, and 64 wins although 80
    // follows.
    EXPECT_EQ(HotspotBatteryMonitor::firstUsableLevel({std::nullopt, 0, 64, 80}), 64);
    EXPECT_EQ(HotspotBatteryMonitor::firstUsableLevel({0, std::nullopt}), std::nullopt);
    // Without a session nothing browses and no level comes.
    HotspotBatteryMonitor monitor(nullptr);
    monitor.setBrowsing(true);
    EXPECT_FALSE(monitor.isBrowsing());
    EXPECT_FALSE(monitor.hasSession());
}

// The VPN view model over a monitor the test drives and services it answers.
class VpnViewModelTest : public ::testing::Test {
protected:
    VpnViewModelTest()
    {
        subscription = viewModel.vpnEvent.subscribe(nullptr,
            [this](const std::optional<VpnEvent>& event) {
                if (event) {
                    events.push_back(*event);
                }
            },
            {.dropFirst = true});
        // Keyed by the bundle identifier that the lookup test gives its service, which is how the
        // icon is found.
        applications.icons.insert(QStringLiteral("org.example.Tunnel"), QStringLiteral("network-vpn"));
        viewModel.reconcileMonitoringState();
    }

    FakeWifiMonitor monitor;
    FakeVpnServices services;
    testing::FixedInstalledApplications applications;
    ManualScheduler scheduler;
    VpnViewModel viewModel {monitor, services, applications, scheduler};
    std::vector<VpnEvent> events;
    Subscription subscription;
};

TEST_F(VpnViewModelTest, OneEventPerChangeAfterTheFirstReportAndTheLookupFillsTimeAndApplication)
{
    // Sets the baseline, so that the VPN coming up next counts as a change.
    monitor.report({false, false, false});
    EXPECT_TRUE(events.empty());

    monitor.vpnName = QStringLiteral("Office");
    monitor.report({false, false, true});
    EXPECT_EQ(events, std::vector {VpnEvent::vpnConnected});
    EXPECT_EQ(viewModel.vpnConnectedAt.value(), scheduler.wallNow()) << "the provisional start";
    VPNConfiguration office = vpnService(QStringLiteral("u1"), true, QStringLiteral("Office"));
    office.bundleID = QStringLiteral("org.example.Tunnel");
    // The clock stands still in this test, so 75 seconds back reads as 01:15 below.
    const QDateTime started = scheduler.wallNow().addSecs(-75);
    services.startTimes.insert(QStringLiteral("u1"), started);
    // The disconnected service comes first, so the model has to pass over it to reach the
    // connected one.
    services.answer(0, {vpnService(QStringLiteral("u0"), false), office});
    EXPECT_EQ(viewModel.vpnConnectedAt.value(), started);
    EXPECT_EQ(viewModel.iconName(), QStringLiteral("network-vpn"));
    EXPECT_EQ(viewModel.elapsedText(), QStringLiteral("01:15"));

    // A second report while up renames it and starts no lookup.
    monitor.vpnName = QStringLiteral("Office 2");
    monitor.report({false, false, true});
    EXPECT_EQ(events.size(), 1U);
    // Answered requests stay in the list, so its size counts the lookups begun so far and the
    // indexes given to answer remain valid.
    EXPECT_EQ(services.pending.size(), 1U);
    EXPECT_EQ(viewModel.lastVpnName.value(), QStringLiteral("Office 2"));

    monitor.report({false, false, false});
    EXPECT_EQ(events.back(), VpnEvent::vpnDisconnected);
    EXPECT_EQ(viewModel.vpnConnectedAt.value(), std::nullopt);
    EXPECT_EQ(viewModel.vpnBundleID.value(), std::nullopt);
    // The last identifier outlives the connection, and the last icon is still found through it.
    EXPECT_EQ(viewModel.lastVpnBundleID.value(), QStringLiteral("org.example.Tunnel"));
    EXPECT_EQ(viewModel.lastIconName(), QStringLiteral("network-vpn"));
}

TEST_F(VpnViewModelTest, ALookupOfAnEarlierConnectionOrMonitoringPeriodChangesNothing)
{
    monitor.report({false, false, false});
    monitor.report({false, false, true});
    monitor.report({false, false, false});
    // With a start time on offer, a late answer that was wrongly accepted would show up in
    // vpnConnectedAt.
    services.startTimes.insert(QStringLiteral("u1"), scheduler.wallNow().addSecs(-5));
    services.answer(0, {vpnService(QStringLiteral("u1"), true)});
    EXPECT_EQ(viewModel.vpnConnectedAt.value(), std::nullopt) << "the VPN went down before the lookup ended";

    monitor.report({false, false, true});
    viewModel.withdrawMonitoring();
    viewModel.setMonitoringRequested(true);
    viewModel.reconcileMonitoringState();
    const std::size_t before = events.size();
    monitor.report({false, false, true});
    EXPECT_EQ(events.size(), before) << "the first report after a restart is silent";
    // The silent report still sets a provisional start, which this dereference relies on.
    const QDateTime provisional = *viewModel.vpnConnectedAt.value();
    // Request 1 belongs to the connection before the withdrawal. Its start lies five seconds
    // before the provisional one, so accepting it would change the value.
    services.answer(1, {vpnService(QStringLiteral("u1"), true)});
    EXPECT_EQ(viewModel.vpnConnectedAt.value(), provisional) << "a lookup of the earlier period";
}

// The VPN page's model over services it answers, with the selection in a real store.
class VpnPageViewModelTest : public ::testing::Test {
protected:
    testing::InMemoryUserDefaults defaults;
    // The store is built over the defaults and the model over the store, so this order must stay.
    ConnectivitySettingsStore settings {defaults};
    FakeVpnServices services;
    testing::FixedInstalledApplications applications;
    ManualScheduler scheduler;
    VpnPageViewModel model {services, settings, applications, scheduler};
};

TEST_F(VpnPageViewModelTest, TheStartTimeIsTheSelectedConnectedServicesElseTheFirstConnected)
{
    const QDateTime first = scheduler.wallNow().addSecs(-60);
    const QDateTime second = scheduler.wallNow().addSecs(-30);
    services.startTimes.insert(QStringLiteral("a"), first);
    services.startTimes.insert(QStringLiteral("b"), second);
    struct Case {
        const char* selected;
        bool aConnected;
        bool bConnected;
        std::optional<QDateTime> expected;
    };
    // With b selected but down, the choice falls back to a, the first connected service. The
    // unknown x falls back too, and as a is down there, b supplies the time.
    const std::initializer_list<Case> cases {{"", true, true, first}, {"b", true, true, second},
        {"b", true, false, first}, {"x", false, true, second}, {"", false, false, std::nullopt}};
    for (const Case& entry : cases) {
        settings.selectedVPNID.set(QString::fromLatin1(entry.selected));
        model.refresh();
        // Requests pile up over the loop, so the last index is the one that refresh has just
        // queued.
        services.answer(services.pending.size() - 1,
            {vpnService(QStringLiteral("a"), entry.aConnected), vpnService(QStringLiteral("b"), entry.bConnected)});
        EXPECT_EQ(model.connectedAt(), entry.expected) << entry.selected << entry.aConnected << entry.bConnected;
    }
    // An empty answer is a result as well: it replaces the former list and does not leave it
    // standing.
    model.refresh();
    services.answer(services.pending.size() - 1, {});
    EXPECT_TRUE(model.vpns().isEmpty());
    EXPECT_EQ(model.connectedAt(), std::nullopt);
}

TEST_F(VpnPageViewModelTest, PollingRefreshesEveryThreeSecondsAndAnOlderResultIsDropped)
{
    model.startMonitoring();
    EXPECT_EQ(services.pending.size(), 1U);
    scheduler.advance(3);
    EXPECT_EQ(services.pending.size(), 2U);
    // The second start refreshes at once like the first, which makes three requests, and the timer
    // adds the fourth after 3 s; a second timer would make five.
    model.startMonitoring();
    scheduler.advance(3);
    EXPECT_EQ(services.pending.size(), 4U) << "a second start keeps one timer";
    model.stopMonitoring();
    // Three polling periods pass without a new request.
    scheduler.advance(9);
    EXPECT_EQ(services.pending.size(), 4U);

    // The newest request is answered first and is accepted although monitoring has stopped;
    // request 1 is older and must not overwrite it.
    services.answer(3, {vpnService(QStringLiteral("new"), true)});
    services.answer(1, {vpnService(QStringLiteral("old"), false)});
    ASSERT_EQ(model.vpns().size(), 1);
    EXPECT_EQ(model.vpns().front().id, QStringLiteral("new")) << "the older list arrived later and was dropped";

    // A toggle stops a connected service, starts another, and refreshes after either.
    model.toggleVPN(vpnService(QStringLiteral("new"), true));
    model.toggleVPN(vpnService(QStringLiteral("idle"), false));
    EXPECT_EQ(services.commands, (QStringList {QStringLiteral("stop new"), QStringLiteral("start idle")}));
    // Four requests from polling plus one for each of the two toggles.
    EXPECT_EQ(services.pending.size(), 6U);
    // The list holds no service with this identifier, so no command goes out.
    model.toggleVPN(QStringLiteral("unknown"));
    EXPECT_EQ(services.commands.size(), 2);
}

} // namespace
} // namespace larkspire
