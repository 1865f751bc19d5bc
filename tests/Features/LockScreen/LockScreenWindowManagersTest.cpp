/*
 * Checks when the overlay and the media panel are made, shown, hidden and released on the lock
 * screen. A test sets the lock flags, the switches or the track by hand and moves a manual clock.
 * The two window managers react and call the window host, a recording one whose state the test
 * then reads. The overlay waits for the unlock to settle before it hides, while the panel begins
 * to leave at the unlock itself.
 */
#include "Features/LockScreen/LockScreenLiveActivityWindowManager.h"
#include "Features/LockScreen/LockScreenPanelManager.h"

#include "Core/LockScreen/LockScreenManager.h"
#include "Core/Notch/NotchViewModelFixture.h"
#include "Platform/LockScreenMonitoring.h"
#include "Platform/LockScreenWindowHost.h"

namespace larkspire {
namespace {

// A window system that records what the managers ask of it.
class RecordingWindowHost final : public LockScreenWindowHost {
public:
    // `exists` and `visible` are kept apart because a hidden window may be kept for later. The two
    // counters cover the whole test, across releases.
    struct State {
        bool exists = false;
        bool visible = false;
        QRectF frame;
        int presentations = 0;
        int releases = 0;
    };

    std::optional<QRectF> lockScreenFrame() const override { return screen; }
    bool hasWindow(Window window) const override { return of(window).exists; }
    bool isWindowVisible(Window window) const override { return of(window).visible; }
    void present(Window window, const QRectF& frame) override
    {
        State& state = of(window);
        // Everything is replaced except the counters, which are carried over. A window shown,
        // released and shown again therefore reads 2 presentations.
        state = {true, true, frame, state.presentations + 1, state.releases};
    }
    // Moving a window neither shows it nor counts as a presentation.
    void reframe(Window window, const QRectF& frame) override { of(window).frame = frame; }
    void orderOut(Window window) override { of(window).visible = false; }
    // Counts the releases of a window that was there.
    void release(Window window) override
    {
        State& state = of(window);
        // Releasing a window that was never made leaves the count as it was, so needless release
        // calls do not spoil a check for 0 or 1.
        state = {false, false, {}, state.presentations, state.releases + (state.exists ? 1 : 0)};
    }

    // Whatever is not the notch overlay is taken for the panel, so a further kind of window would
    // need a state of its own here.
    State& of(Window window) { return window == Window::notchOverlay ? overlay : panel; }
    const State& of(Window window) const { return window == Window::notchOverlay ? overlay : panel; }

    // Tests empty this to stand for having no screen.
    std::optional<QRectF> screen = QRectF(0, 0, 1512, 982);
    State overlay;
    State panel;
};

class QuietLockService final : public LockScreenMonitoring {
public:
    void startMonitoring() override { }
    void stopMonitoring() override { }
};

// The two managers over a manual clock: the lock flags, the notch's model and
// the switches are set by hand, and every decision is read off the host.
class LockScreenWindowManagersTest : public testing::NotchViewModelFixture {
protected:
    void setFlags(bool locked, bool preparing, bool idle)
    {
        // The flags are written straight to the manager, without its service. Scheduled work runs
        // only after all three are set, so it sees the final combination.
        lock.isLocked_.set(locked);
        lock.isPreparingLock_.set(preparing);
        lock.isLockIdle_.set(idle);
        clock.runUntilIdle();
    }
    void wait(double seconds)
    {
        // Advancing makes delayed work due; the second call also runs what that work has queued in
        // turn.
        clock.advance(seconds);
        clock.runUntilIdle();
    }
    RecordingWindowHost::State overlay() const { return host.overlay; }
    RecordingWindowHost::State panel() const { return host.panel; }

    QuietLockService service;
    LockScreenManager lock {service, clock, defaults, LockScreenManager::standardUnlockCollapseDelay};
    RecordingWindowHost host;
    // Both managers share the lock, the defaults, the clock and the host, so one change of flags
    // reaches them both. They are declared last because they use the members above.
    LockScreenLiveActivityWindowManager overlayManager {lock, *viewModel, defaults, clock, host};
    LockScreenPanelManager panelManager {lock, defaults, clock, host};
    LockScreenPanelSnapshot track {
        QStringLiteral("Midnight Echoes"), QStringLiteral("Debug Ensemble"), {}, 214, 81, true};
};

TEST_F(LockScreenWindowManagersTest, TheOverlayStandsFromTheLockUntilTheUnlockHasSettled)
{
    clock.runUntilIdle();
    // At launch, unlocked and idle, no window is made.
    EXPECT_FALSE(overlay().exists);
    setFlags(true, false, false);
    ASSERT_TRUE(overlay().visible);
    EXPECT_EQ(overlay().frame, QRectF(256, -1, 1000, 1000));
    setFlags(false, false, false);
    // A full second passes and the overlay stays, because its 0.2 s start when the lock becomes
    // idle and not when it opens.
    wait(1);
    EXPECT_TRUE(overlay().visible) << "the unlock is still settling";
    setFlags(false, false, true);
    wait(0.1);
    // A lock within the 0.2 s keeps the overlay up.
    setFlags(true, false, false);
    // This is 0.4 s after the first idle, so a hide left over from then would have happened by
    // now.
    wait(0.3);
    EXPECT_TRUE(overlay().visible);
    setFlags(false, false, true);
    // Just past the 0.2 s, counted anew from the second idle.
    wait(0.21);
    EXPECT_FALSE(overlay().visible);
    // The window survives, hidden, for the next lock.
    EXPECT_TRUE(overlay().exists);
    EXPECT_EQ(overlay().releases, 0);
}

TEST_F(LockScreenWindowManagersTest, TheOverlaySwitchDecidesUnlessANoticeShows)
{
    defaults.setValue(QStringLiteral("isLockScreenLiveActivityEnabled"), false);
    setFlags(true, false, false);
    EXPECT_FALSE(overlay().exists);
    // A notice still reaches the lock screen; once it ends the window goes and is released.
    showTemporary(item(QStringLiteral("battery.low")));
    clock.runUntilIdle();
    EXPECT_TRUE(overlay().visible);
    viewModel->send(NotchState::hideTemporaryNotification(QStringLiteral("battery.low")));
    settle();
    // Longer than the 0.2 s delay. As the switch is off the window is released here, where the
    // test above kept it hidden.
    wait(0.25);
    EXPECT_FALSE(overlay().exists);
    EXPECT_EQ(overlay().releases, 1);
    // Turned on again while locked: a new window.
    defaults.setValue(QStringLiteral("isLockScreenLiveActivityEnabled"), true);
    clock.runUntilIdle();
    EXPECT_TRUE(overlay().visible);
    // The notice was the first presentation and the switch the second.
    EXPECT_EQ(overlay().presentations, 2);
}

TEST_F(LockScreenWindowManagersTest, OverlayFramesSitAtTheTopCentreOfTheScreen)
{
    struct Case {
        QRectF screen;
        QRectF frame;
    };
    // The left edge is the screen's left plus half the spare width: (1512 - 1000) / 2 = 256, and
    // 1920 + (2560 - 1000) / 2 = 2700. A spare width of 511 gives 255.5, rounded down to 255. The
    // top lies one unit above the screen's own, 200 becoming 199, and the height stays 1000 even
    // on a screen of 982.
    for (const Case& row :
        {Case {{0, 0, 1512, 982}, {256, -1, 1000, 1000}}, Case {{0, 0, 1511, 982}, {255, -1, 1000, 1000}},
            Case {{1920, 200, 2560, 1440}, {2700, 199, 1000, 1000}}}) {
        EXPECT_EQ(LockScreenLiveActivityWindowManager::overlayFrame(row.screen), row.frame);
    }
    // Without a screen nothing is made.
    host.screen.reset();
    setFlags(true, false, false);
    EXPECT_FALSE(overlay().exists);
}

TEST_F(LockScreenWindowManagersTest, ThePanelShowsTheTrackWhileLockedAndGoesAtTheUnlock)
{
    // A track that arrives before the lock is remembered, and the panel shows it once the lock
    // comes.
    panelManager.updateNowPlaying(track);
    EXPECT_FALSE(panel().exists) << "not locked";
    setFlags(true, false, false);
    ASSERT_TRUE(panel().visible);
    EXPECT_EQ(panel().frame, QRectF(0, 0, 1512, 982));
    EXPECT_TRUE(panelManager.animator().isPresented());
    // The player drops its track: the last one stays on the panel.
    panelManager.updateNowPlaying(std::nullopt);
    EXPECT_EQ(panelManager.presentedSnapshot(), track);
    EXPECT_TRUE(panel().visible);

    // The lock is open but not yet idle, and that is enough for the panel. It counts as no longer
    // presented at once, while its window stays for another 0.22 s.
    setFlags(false, false, false);
    EXPECT_FALSE(panelManager.animator().isPresented());
    EXPECT_TRUE(panel().exists);
    wait(0.23);
    EXPECT_FALSE(panel().exists);
    // The kept track is dropped together with the window, so the next lock does not begin with an
    // old one.
    EXPECT_EQ(panelManager.presentedSnapshot(), std::nullopt);
}

TEST_F(LockScreenWindowManagersTest, ThePanelEdgeCases)
{
    struct Case {
        const char* name;
        bool switchOn;
        bool hasTrack;
        bool preparing;
        bool shows;
    };
    for (const Case& row :
        {Case {"locked with a track", true, true, false, true}, Case {"preparing with a track", true, true, true, true},
            Case {"no track", true, false, false, false}, Case {"switch off", false, true, false, false}}) {
        // Brings each row back to unlocked and idle, and waits long enough for the panel of the
        // row before to be released.
        setFlags(false, false, true);
        wait(1);
        defaults.setValue(QStringLiteral("isLockScreenMediaPanelEnabled"), row.switchOn);
        panelManager.updateNowPlaying(row.hasTrack ? std::optional(track) : std::nullopt);
        // Exactly one of the two flags is set: a row is either locked or still preparing.
        setFlags(!row.preparing, row.preparing, false);
        wait(0.3);
        EXPECT_EQ(panel().visible, row.shows) << row.name;
        EXPECT_EQ(panelManager.animator().isPresented(), row.shows) << row.name;
    }
    // Turned off during a lock: gone 0.22 s later.
    defaults.setValue(QStringLiteral("isLockScreenMediaPanelEnabled"), true);
    // The last row left the lock on, so the switch and the track are enough to bring the panel up
    // without a new lock.
    panelManager.updateNowPlaying(track);
    ASSERT_TRUE(panel().visible);
    defaults.setValue(QStringLiteral("isLockScreenMediaPanelEnabled"), false);
    wait(0.3);
    EXPECT_FALSE(panel().exists);
}

} // namespace
} // namespace larkspire
