/*
 * Runs the lock-screen feature inside a full application container, with lock events and the lock
 * state set by hand on the manager. An event passes through the coordinator to the notch, whose
 * queue shows or hides the lock activity some time later, so content is waited for while the lock
 * flag is read at once. The second fixture puts a now-playing feature with a fake source in front
 * of the lock screen and checks which track the media panel presents.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"

#include "Features/LockScreen/LockScreenFeatureModule.h"
#include "Features/LockScreen/LockScreenFeatureSettingsStore.h"
#include "Features/LockScreen/LockScreenNotchContent.h"
#include "Features/LockScreen/LockScreenPanelManager.h"
#include "Features/NowPlaying/FakeSnapshotSource.h"
#include "Features/NowPlaying/NowPlayingFeatureModule.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"

#include "Support/InMemoryUserDefaults.h"

#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A single module, which is what lets feature() take the front of the list.
FeatureModuleList lockScreenModules()
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<LockScreenFeatureModule>());
    return modules;
}

// The program's composition root with the lock-screen feature; the manager's events are set by hand.
class LockScreenFeatureTest : public ::testing::Test {
protected:
    // Asked for before any test sends an event, so that the coordinator is already in place to
    // receive it.
    LockScreenFeatureTest() { container.notchEventCoordinator(); }

    LockScreenFeatureModule& feature()
    {
        return dynamic_cast<LockScreenFeatureModule&>(*container.features().modules().front());
    }
    LockScreenFeatureSettingsStore& settings() { return *feature().settings(); }
    NotchViewModel& notch() { return container.notchViewModel(); }
    // Null both when the notch shows nothing and when it shows content of another type. The
    // pointer belongs to the notch model, so it is fetched anew for each check and not kept.
    const LockScreenNotchContent* shown()
    {
        return dynamic_cast<const LockScreenNotchContent*>(notch().notchModel().liveActivityContent.get());
    }
    // Works in both directions and keeps handling events for up to five seconds, which the notch's
    // queue needs to move on.
    bool waitUntilShown(bool isShown)
    {
        return QTest::qWaitFor([&] { return (shown() != nullptr) == isShown; }, 5000);
    }
    // Sets the event alone. A test that also depends on the manager's lock state sets isLocked_
    // itself.
    void send(LockScreenEvent event) { container.lockScreenManager().event.set(event); }

    testing::InMemoryUserDefaults defaults;
    AppContainer container {defaults, true, std::nullopt, lockScreenModules()};
};

TEST_F(LockScreenFeatureTest, ALockShowsTheLockActivityAndTheSettledUnlockHidesIt)
{
    send(LockScreenEvent::started);
    EXPECT_TRUE(notch().isLocked());
    ASSERT_TRUE(waitUntilShown(true));
    EXPECT_EQ(shown()->id(), QStringLiteral("lockScreen"));
    EXPECT_EQ(shown()->priority(), 10003);
    // The compact style adds 55 to the notch width of 190, giving 245, and the island form adds
    // 30, giving 220. The height stays as passed in.
    EXPECT_EQ(shown()->size(190, 38), QSizeF(245, 38));
    EXPECT_EQ(shown()->dynamicIslandSize(190, 38), QSizeF(220, 38));
    EXPECT_FALSE(shown()->isExpandable());
    EXPECT_TRUE(shown()->expandsWhileLocked()) << "the one live activity a locked screen lets expand";
    EXPECT_FALSE(shown()->staysCollapsedWhileLocked());
    EXPECT_EQ(shown()->makeView().model, &container.lockScreenManager());

    send(LockScreenEvent::stopped);
    EXPECT_FALSE(notch().isLocked());
    EXPECT_TRUE(waitUntilShown(false));
}

// Covers three cases: a lock that begins with the activity switched off, the switch turned on
// during the lock, and a style change while the activity is on show.
TEST_F(LockScreenFeatureTest, TheSwitchAndTheStyleTakeEffectDuringALock)
{
    settings().isLockScreenLiveActivityEnabled.set(false);
    send(LockScreenEvent::started);
    EXPECT_TRUE(notch().isLocked());
    // The event is handled as it is set: anything it sent would be in the notch's queue by now.
    const NotchEngine& engine = notch().engine();
    // An empty and idle queue is the proof that nothing is still on its way. Without this wait the
    // null check below would pass simply by coming too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    EXPECT_EQ(shown(), nullptr);

    // Turned on while locked: shown at once.
    container.lockScreenManager().isLocked_.set(true);
    settings().isLockScreenLiveActivityEnabled.set(true);
    ASSERT_TRUE(waitUntilShown(true));
    settings().lockScreenStyle.set(LockScreenStyle::enlarged);
    // Content may be missing for a moment while the queue works, so the pointer is tested before
    // its style is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() && shown()->style() == LockScreenStyle::enlarged; }, 5000));
    // The enlarged style adds 150 to the same 190, and 100 in the island form.
    EXPECT_EQ(shown()->size(190, 38), QSizeF(340, 38));
    EXPECT_EQ(shown()->dynamicIslandSize(190, 38), QSizeF(290, 38));

    settings().isLockScreenLiveActivityEnabled.set(false);
    EXPECT_TRUE(waitUntilShown(false));
    container.lockScreenManager().isLocked_.set(false);
}

// Both settings are first moved away from the values expected at the end; otherwise a reset that
// did nothing would pass.
TEST_F(LockScreenFeatureTest, TheResetGroupRestoresTheStore)
{
    settings().lockScreenStyle.set(LockScreenStyle::enlarged);
    settings().mediaPanelVerticalOffset.set(-35);
    container.settingsViewModel().reset(SettingsViewModel::ResetGroup::lockScreen);
    EXPECT_EQ(settings().lockScreenStyle.value(), LockScreenStyle::compact);
    EXPECT_EQ(settings().mediaPanelVerticalOffset.value(), 0.0);
}

// The lock screen beside the now-playing feature, whose fake source reports the tracks.
class LockScreenMediaPanelFeedTest : public ::testing::Test {
protected:
    // The factory keeps a reference to the caller's pointer and fills it in when the module asks
    // for its source, so the pointer has to live as long as the module.
    static FeatureModuleList modules(testing::FakeSnapshotSource*& source)
    {
        auto nowPlaying
            = std::make_unique<NowPlayingFeatureModule>([](bool) { return NowPlayingPlatformServices::inactive(); },
                [&source] {
                    auto fake = std::make_unique<testing::FakeSnapshotSource>();
                    source = fake.get();
                    return fake;
                });
        // Taken before the move, because the lock-screen module needs the feed it does not own.
        // Both go into the same list, now playing first; the tests rely on that order with front()
        // and back().
        NowPlayingFeatureModule* feed = nowPlaying.get();
        FeatureModuleList list;
        list.push_back(std::move(nowPlaying));
        list.push_back(std::make_unique<LockScreenFeatureModule>(std::function<LockScreenPlatform()> {}, feed));
        return list;
    }
    LockScreenPanelManager& panel()
    {
        return *dynamic_cast<LockScreenFeatureModule&>(*container.features().modules().back()).panelManager();
    }
    // A rate of 1 is what the panel's snapshot later reports as isPlaying.
    static NowPlayingSnapshot track(const QString& title)
    {
        NowPlayingSnapshot snapshot;
        snapshot.title = title;
        snapshot.artist = QStringLiteral("Nova");
        snapshot.duration = 200;
        snapshot.playbackRate = 1;
        return snapshot;
    }

    testing::InMemoryUserDefaults defaults;
    // Has to stand before the container: building the container passes this pointer to modules(),
    // and an initialiser that ran afterwards would set it back to null.
    testing::FakeSnapshotSource* source = nullptr;
    AppContainer container {defaults, true, std::nullopt, modules(source)};
};

TEST_F(LockScreenMediaPanelFeedTest, ThePanelFollowsTheTracksTheViewModelPresents)
{
    container.notchEventCoordinator();
    // The source is checked right after this call, since there is nothing to report a track to
    // until the view model is monitoring.
    dynamic_cast<NowPlayingFeatureModule&>(*container.features().modules().front()).viewModel()->startMonitoring();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(panel().presentedSnapshot().has_value());
    source->report(track(QStringLiteral("Golden Hour")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel().presentedSnapshot().has_value(); }));
    EXPECT_EQ(panel().presentedSnapshot()->title, QStringLiteral("Golden Hour"));
    EXPECT_TRUE(panel().presentedSnapshot()->isPlaying);
    // A track alone does not call for the panel; the lock has to be there too.
    EXPECT_FALSE(panel().isPanelWanted());
    container.lockScreenManager().isLocked_.set(true);
    EXPECT_TRUE(panel().isPanelWanted());
    // The player going quiet during the lock leaves its last track on the panel.
    source->report(std::nullopt);
    // Waits until the view model has taken in the empty report. Checked any earlier, the old title
    // would still be there whether or not the panel keeps it.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return !dynamic_cast<NowPlayingFeatureModule&>(*container.features().modules().front())
                    .viewModel()
                    ->hasActiveSession();
    }));
    ASSERT_TRUE(panel().presentedSnapshot().has_value());
    EXPECT_EQ(panel().presentedSnapshot()->title, QStringLiteral("Golden Hour"));
}

} // namespace
} // namespace larkspire
