/*
 * Runs the notch engine on a test clock and checks how long temporary notifications stay, what
 * dismissals and restores bring back, and how taps, outside clicks, window links and the outline
 * respond. Tests send content or commands, let the queue play or move the clock, and then compare
 * screen(), whose text reads live activity, slash, temporary notification, with a plus for
 * expanded content. Commands and expired timers take effect through the queue, so a check made
 * before playQueue may still see the old screen. A tap is different and changes the model
 * directly.
 */
#include "NotchEngineFixture.h"

#include <limits>

using namespace larkspire;
using namespace larkspire::testing;

namespace {

const double infinite = std::numeric_limits<double>::infinity();
const QString notice = QStringLiteral("notice");
const QString first = QStringLiteral("first");
const QString second = QStringLiteral("second");

} // namespace

class NotchEngineTemporary : public NotchEngineFixture {
protected:
    // Three live activities by falling priority, the top two dismissed in turn.
    void showThreeAndDismissTheTopTwo()
    {
        showLive(item(first, 9));
        showLive(item(second, 5));
        showLive(item(QStringLiteral("third"), 1));
        playQueue();
        // Dismissal acts on whatever is presented, so the queue has to play before the next one.
        // The first call takes away priority 9 and the second takes away priority 5, which leaves
        // "third" on screen.
        engine->dismissActiveContent();
        playQueue();
        engine->dismissActiveContent();
        playQueue();
    }
};

TEST_F(NotchEngineTemporary, InfiniteDurationStaysAndStaysRestorableAfterADismissal)
{
    showTemporary(item(notice), infinite);
    playQueue();
    clock.advance(3600);
    EXPECT_EQ(screen(), "-/notice");
    engine->dismissActiveContent();
    playQueue();
    EXPECT_EQ(screen(), "-/-");
    engine->restoreDismissedContent();
    playQueue();
    EXPECT_EQ(screen(), "-/notice");
    // The restored notification gets back the duration it was sent with, so it again stays without
    // a timer.
    EXPECT_EQ(engine->currentTemporaryNotificationDuration(), infinite);
    EXPECT_EQ(clock.pendingCount(), 0); // no timer
}

// One duration as sent, and the seconds the notification is then expected to stay on screen.
struct DurationCase {
    const char* name;
    double sent;
    double shownFor;
};

class NotchEngineTemporaryDurations : public NotchEngineFixture, public ::testing::WithParamInterface<DurationCase> { };

TEST_P(NotchEngineTemporaryDurations, AreHonouredOrTreatedAsZero)
{
    // A live activity lies beneath, so the last check can also tell that the screen is handed back
    // to it.
    showLive(item(first, 1));
    playQueue();
    takeChanges();
    std::optional<double> shownAt;
    std::optional<double> hiddenAt;
    const Subscription watch = engine->notchModelPublisher().subscribe(nullptr,
        [&](const NotchModel& model) {
            // Only the first appearance and the first disappearance after it are recorded, so
            // models published later cannot move the measured times.
            if (model.temporaryNotificationContent && !shownAt) {
                shownAt = clock.now();
                EXPECT_EQ(engine->currentTemporaryNotificationDuration(), std::nullopt); // written just after
            }
            if (!model.temporaryNotificationContent && shownAt && !hiddenAt) {
                hiddenAt = clock.now();
            }
        },
        {.dropFirst = true});
    showTemporary(item(notice), GetParam().sent);
    // The extra half second covers the transition that comes before the notification appears. For
    // 2.5 the clock moves 3.0 s in all.
    clock.advance(GetParam().shownFor + 0.5);
    playQueue();
    // Both times must exist before they are dereferenced below.
    ASSERT_TRUE(shownAt && hiddenAt);
    EXPECT_NEAR(*hiddenAt - *shownAt, GetParam().shownFor, 1e-9);
    EXPECT_EQ(screen(), "first/-");
}

// Negative values, negative infinity and NaN behave like 0: a notification sent with -4 disappears
// at the same clock time it appeared. NaN needs its own case because it compares false with
// everything, so a plain "less than zero" test would not catch it.
INSTANTIATE_TEST_SUITE_P(Durations, NotchEngineTemporaryDurations,
    ::testing::Values(DurationCase {"Zero", 0, 0}, DurationCase {"Positive", 2.5, 2.5},
        DurationCase {"Negative", -4, 0}, DurationCase {"NegativeInfinity", -infinite, 0},
        DurationCase {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(NotchEngineTemporary, ReplacementWhileExpandedGetsNoTimerUntilTheCollapse)
{
    showTemporary(expandable(QStringLiteral("old")), 5);
    playQueue();
    engine->handleActiveContentTap();
    showTemporary(item(notice), 2);
    playQueue();
    EXPECT_EQ(screen(), "-/notice+");
    // Thirty seconds is far beyond both the 5 s of the replaced notification and the 2 s of the
    // new one, so a timer left running for either would show here.
    clock.advance(30);
    EXPECT_EQ(screen(), "-/notice+");
    send(NotchState::collapseExpanded());
    playQueue();
    EXPECT_EQ(screen(), "-/notice");
    // The 2 s period counts from the collapse: the notification is still there after 1.9 s and
    // goes once the last 0.1 s has passed.
    clock.advance(1.9);
    EXPECT_EQ(screen(), "-/notice");
    clock.advance(0.1);
    playQueue();
    EXPECT_EQ(screen(), "-/-");
}

TEST_F(NotchEngineTemporary, NonRestorableDismissalLeavesTheKeptOneUntouched)
{
    showLive(item(first, 9));
    showLive(item(second, 5, {.isRestorable = false}));
    playQueue();
    engine->dismissActiveContent(); // first: kept for restore
    playQueue();
    ASSERT_EQ(screen(), "second/-");
    engine->dismissActiveContent(); // second: gone for good
    playQueue();
    // A restorable activity stays in the stack while it is dismissed, but a non-restorable one is
    // taken out.
    EXPECT_EQ(stackIDs(), QStringList {first});
    EXPECT_TRUE(engine->hasLastDismissedContent());
    engine->restoreDismissedContent();
    playQueue();
    EXPECT_EQ(screen(), "first/-");
}

TEST_F(NotchEngineTemporary, RestoresBringBackTheLatestDismissalFirst)
{
    showThreeAndDismissTheTopTwo();
    ASSERT_EQ(screen(), "third/-");
    engine->restoreDismissedContent();
    playQueue();
    // "second" (5) outranks "third" (1). "first" (9) would outrank both, but its id is still among
    // the dismissed ones, so it stays off screen.
    EXPECT_EQ(screen(), "second/-");
    EXPECT_EQ(engine->dismissedLiveActivityIDs(), QStringList {first});
    engine->restoreDismissedContent(); // no kept dismissal: the most recent dismissed id
    playQueue();
    EXPECT_EQ(screen(), "first/-");
    EXPECT_TRUE(engine->dismissedLiveActivityIDs().isEmpty());
}

TEST_F(NotchEngineTemporary, RestoreSkipsActivitiesThatHaveEnded)
{
    showThreeAndDismissTheTopTwo();
    send(NotchState::hideLiveActivity(second)); // clears the kept dismissal too
    // Checked without playing the queue: hiding an activity that is not on screen takes effect at
    // once.
    EXPECT_FALSE(engine->hasLastDismissedContent());
    engine->restoreDismissedContent();
    playQueue();
    EXPECT_EQ(screen(), "first/-");
}

TEST_F(NotchEngineTemporary, OutsideClickCollapsesUnlessTheNotchIsLocked)
{
    showLive(expandable(first, 9));
    playQueue();
    engine->handleActiveContentTap();
    // The lock is looked up at the time of the click, so changing the setting between two clicks
    // is enough to change the outcome.
    defaults.setValue(QStringLiteral("isNotchLocked"), true);
    engine->handleOutsideClick();
    playQueue();
    EXPECT_EQ(screen(), "first/-+");
    defaults.setValue(QStringLiteral("isNotchLocked"), false);
    engine->handleOutsideClick();
    playQueue();
    EXPECT_EQ(screen(), "first/-");
}

TEST_F(NotchEngineTemporary, TapExpandsOnlyContentThatExpandsOnTap)
{
    showLive(item(first, 9, {.isExpandable = true, .expandsOnTap = false}));
    playQueue();
    EXPECT_FALSE(engine->canExpandActiveLiveActivity());
    engine->handleActiveContentTap();
    EXPECT_EQ(screen(), "first/-");
    // The same id is sent again, now expanding on tap, and the changes so far are taken so that
    // the next take holds just those made by the tap.
    showLive(expandable(first, 9));
    takeChanges();
    engine->handleActiveContentTap();
    EXPECT_EQ(takeChanges(), std::vector<std::string> {"first/-+@expand"});
    // The activity was already on top, so expanding it needs no boost over the priority order.
    EXPECT_FALSE(engine->presentationBoostID());
}

TEST_F(NotchEngineTemporary, WindowLinkOfThePresentedContentRuns)
{
    int opened = 0;
    showLive(item(first, 9, {.windowLink = [&] { ++opened; }}));
    playQueue();
    engine->openActiveWindowLink();
    EXPECT_EQ(opened, 1);
    // The notification covers "first" without falling back to its link, so the count stays at 1.
    // The infinite duration keeps it presented while the queue plays.
    showTemporary(item(notice), infinite); // no link of its own
    playQueue();
    engine->openActiveWindowLink();
    EXPECT_EQ(opened, 1);
}

TEST_F(NotchEngineTemporary, OutlineIsClearedOnlyIfNothingIsPresentedAtTheCheck)
{
    const QColor orange(255, 149, 0);
    showLive(item(first, 9, {.strokeColor = orange}));
    playQueue();
    engine->handleStrokeVisibility();
    EXPECT_TRUE(engine->showNotch());
    EXPECT_EQ(engine->cachedStrokeColor(), orange);

    send(NotchState::hideLiveActivity(first));
    playQueue();
    engine->handleStrokeVisibility(); // checks 0.31 s from now
    clock.advance(0.1);
    showLive(item(second, 1));
    playQueue();
    // At least 0.4 s have now passed since the request, so the check at 0.31 s has already run.
    clock.advance(0.3);
    EXPECT_TRUE(engine->showNotch()); // the check found content
    EXPECT_EQ(engine->cachedStrokeColor(), orange);

    send(NotchState::hideLiveActivity(second));
    playQueue();
    engine->handleStrokeVisibility();
    // 0.3 s is just short of the check, so the outline is still there. The next 0.02 s go past
    // 0.31 and clear both the outline and its colour.
    clock.advance(0.3);
    EXPECT_TRUE(engine->showNotch());
    clock.advance(0.02);
    EXPECT_FALSE(engine->showNotch());
    EXPECT_EQ(engine->cachedStrokeColor(), QColor(Qt::transparent));
}

TEST_F(NotchEngineTemporary, PendingTimersAndPausesEndWithTheEngine)
{
    showTemporary(item(notice), 1);
    showLive(item(first, 9));
    // This runs what is due without waiting for later work, so delayed tasks are still pending
    // when the engine is destroyed.
    clock.runUntilIdle();
    engine->handleStrokeVisibility();
    engine.reset();
    clock.advance(10); // nothing left to run on a destroyed engine
    EXPECT_EQ(clock.pendingCount(), 0);
}

// The pointer resting on a temporary notification holds its timer's hide
// until it leaves; a hide from elsewhere (a dismissal) does not wait.
TEST_F(NotchEngineTemporary, AHeldNotificationOutlastsItsTimerUntilReleased)
{
    showTemporary(item(notice), 2);
    playQueue();
    engine->holdTemporaryNotification(notice);
    // The 2 s timer ran out long ago, but its hide is held back. Releasing the hold lets it
    // through without the clock having to move again.
    clock.advance(10);
    playQueue();
    EXPECT_EQ(screen(), "-/notice");
    engine->holdTemporaryNotification(std::nullopt);
    playQueue();
    EXPECT_EQ(screen(), "-/-");

    showTemporary(item(notice), 2);
    playQueue();
    engine->holdTemporaryNotification(notice);
    // Released halfway through the 2 s. The remaining second then passes within the 1.5 s below.
    clock.advance(1);
    engine->holdTemporaryNotification(std::nullopt);
    playQueue();
    EXPECT_EQ(screen(), "-/notice") << "released before its time: the timer runs on";
    clock.advance(1.5);
    playQueue();
    EXPECT_EQ(screen(), "-/-");

    showTemporary(item(notice), 2);
    playQueue();
    engine->holdTemporaryNotification(notice);
    engine->dismissActiveContent();
    playQueue();
    EXPECT_EQ(screen(), "-/-");
}
