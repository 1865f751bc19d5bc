/*
 * Checks the order, timing and animations of the engine's transitions between live activities,
 * temporary notifications and their expanded forms. Replacing content goes in two phases: the old
 * content closes, the hide delay passes, and the new content is shown. Commands wait in a queue
 * that plays them one at a time, while presentExpanded and switchExpanded act at once. Each
 * recorded change is written as the screen followed by the animation it was published with, and
 * takeChanges empties that record, so tests call it to discard what their setup caused.
 */
#include "NotchEngineFixture.h"

using namespace larkspire;
using namespace larkspire::testing;

namespace {

const QString low = QStringLiteral("low");
const QString high = QStringLiteral("high");
const double endless = std::numeric_limits<double>::infinity();

using Changes = std::vector<std::string>;

} // namespace

class NotchEngineTransition : public NotchEngineFixture { };

TEST_F(NotchEngineTransition, LiveActivityReplacesAnotherInTwoAnimatedPhases)
{
    showLive(item(low, 1));
    playQueue();
    // Both closing changes are published even when the screen was empty before.
    EXPECT_EQ(takeChanges(), Changes({"-/-@close", "-/-@close", "low/-@show"}));
    showLive(item(high, 5));
    playQueue();
    // Copied before takeChanges, which clears the times along with the changes. That is why three
    // entries are expected here and not six.
    const std::vector<double> times = changeTimes;
    EXPECT_EQ(takeChanges(), Changes({"low/-@close", "-/-@close", "high/-@show"}));
    ASSERT_EQ(times.size(), 3u);
    // times[1] is the moment the old activity left and times[2] the moment the new one appeared.
    EXPECT_NEAR(times[2] - times[1], 0.3, 1e-9); // the hide delay
}

TEST_F(NotchEngineTransition, QueuedTemporaryNotificationsPlayOneAfterAnother)
{
    // None of these has a timer. Each one gives way because the next is waiting in the queue.
    showTemporary(item(QStringLiteral("one")), endless);
    showTemporary(item(QStringLiteral("two")), endless);
    showTemporary(item(QStringLiteral("three")), endless);

    std::vector<std::pair<QString, double>> shown;
    const Subscription watch = engine->notchModelPublisher().subscribe(nullptr,
        [&](const NotchModel& model) {
            if (model.temporaryNotificationContent) {
                shown.emplace_back(model.temporaryNotificationContent->id(), clock.now());
            }
        },
        {.dropFirst = true});
    playQueue();
    ASSERT_EQ(shown.size(), 3u);
    // Nothing was on screen, so the first one appears without any wait.
    EXPECT_EQ(shown[0], std::make_pair(QStringLiteral("one"), 0.0));
    EXPECT_EQ(shown[1].first, QStringLiteral("two"));
    EXPECT_NEAR(shown[1].second, 0.4, 1e-9); // pacing 0.1, then hide delay 0.3
    EXPECT_EQ(shown[2].first, QStringLiteral("three"));
    // The same 0.4 s step again, counted from the second one's appearance at 0.4.
    EXPECT_NEAR(shown[2].second, 0.8, 1e-9);
    EXPECT_EQ(engine->queuedCommands().size(), 0u);
}

TEST_F(NotchEngineTransition, QueuedTemporaryReplacementKeepsItsPlace)
{
    showTemporary(item(QStringLiteral("one")), endless);
    showTemporary(item(QStringLiteral("two"), 0, {.revision = 1}), endless);
    showTemporary(item(QStringLiteral("three")), endless);
    const NotchContentPointer replacement = item(QStringLiteral("two"), 0, {.revision = 2});
    showTemporary(replacement, 7);
    // Four were sent. "one" has already started and the second "two" took the place of the first,
    // which leaves two waiting.
    ASSERT_EQ(engine->queuedCommands().size(), 2u);
    // The entry holds the new content and the new duration of 7, yet still stands ahead of
    // "three".
    EXPECT_EQ(engine->queuedCommands()[0].content(), replacement);
    EXPECT_EQ(engine->queuedCommands()[0].duration(), 7);
    EXPECT_EQ(engine->queuedCommands()[1].id(), QStringLiteral("three"));
}

TEST_F(NotchEngineTransition, HideWhileExpandedWaitsForTheCollapse)
{
    showLive(item(low, 1));
    showTemporary(expandable(QStringLiteral("notice")), endless);
    playQueue();
    engine->handleActiveContentTap();
    ASSERT_EQ(screen(), "-/notice+");
    send(NotchState::hideTemporaryNotification(QStringLiteral("notice")));
    playQueue();
    // The hide has been played but not carried out: its id is kept until the collapse.
    EXPECT_EQ(screen(), "-/notice+");
    EXPECT_EQ(engine->deferredTemporaryHideID(), QStringLiteral("notice"));
    takeChanges();
    send(NotchState::collapseExpanded());
    playQueue();
    // The collapse is published first, with the notification still on screen, and then the kept
    // hide takes it away and "low" returns.
    EXPECT_EQ(takeChanges(), Changes({"-/notice@close", "-/-@close", "low/-@show"}));
}

TEST_F(NotchEngineTransition, CollapseBringsTheTemporaryNotificationBackWithAFullPeriod)
{
    showTemporary(expandable(QStringLiteral("notice")), 5);
    playQueue();
    // One of the five seconds is left at the tap. If the collapse resumed that remainder, the
    // notification would be gone after 1 s, well before the check at 4.9 s.
    clock.advance(4);
    engine->handleActiveContentTap();
    clock.advance(10); // no timer while expanded
    ASSERT_EQ(screen(), "-/notice+");
    send(NotchState::collapseExpanded());
    playQueue();
    EXPECT_EQ(screen(), "-/notice");
    clock.advance(4.9);
    EXPECT_EQ(screen(), "-/notice");
    clock.advance(0.1);
    playQueue();
    EXPECT_EQ(screen(), "-/-");
}

TEST_F(NotchEngineTransition, CollapseAfterABoostedExpansionReturnsToPriorityOrder)
{
    showLive(expandable(high, 9));
    showLive(expandable(low, 1));
    playQueue();
    // The boost puts priority 1 above priority 9. It takes effect within the call, so the queue
    // need not play before the check.
    ASSERT_TRUE(engine->presentExpanded(low));
    EXPECT_EQ(screen(), "low/-+");
    send(NotchState::collapseExpanded());
    playQueue();
    EXPECT_EQ(screen(), "high/-");
    // The collapse ends the boost as well. If it stayed, "low" would keep its place above "high".
    EXPECT_FALSE(engine->presentationBoostID());
}

TEST_F(NotchEngineTransition, CollapseAfterATapReturnsToTheSameActivityInItsNewestForm)
{
    showLive(expandable(high, 9));
    playQueue();
    engine->handleActiveContentTap();
    const NotchContentPointer newest = item(high, 9, {.isExpandable = true, .revision = 3});
    // Sent while the older form is expanded, so the collapse has to pick up this one.
    showLive(newest);
    send(NotchState::collapseExpanded());
    playQueue();
    // Compares the content object itself, so an older form with the same id would not pass.
    EXPECT_EQ(engine->notchModel().liveActivityContent, newest);
    EXPECT_FALSE(engine->notchModel().isLiveActivityExpanded);
}

TEST_F(NotchEngineTransition, ZeroHideDelayStillPlaysTwoPhases)
{
    // With both waits at zero the whole transition runs without the clock moving, yet it must
    // still publish its phases separately.
    makeEngine(0.0, 0.0);
    showLive(item(low, 1));
    playQueue();
    takeChanges();
    showLive(item(high, 5));
    // Three turns of the loop: the start, the phase out after a yield, the phase in after another.
    EXPECT_EQ(clock.runUntilIdle(), 3);
    EXPECT_EQ(takeChanges(), Changes({"low/-@close", "-/-@close", "high/-@show"}));
}

TEST_F(NotchEngineTransition, PresentExpandedRefusesUnknownIDsAndTemporaryNotifications)
{
    showLive(expandable(low, 1));
    playQueue();
    takeChanges();
    // A refused request must leave the screen alone, so no change may be recorded.
    EXPECT_FALSE(engine->presentExpanded(QStringLiteral("unknown")));
    EXPECT_TRUE(takeChanges().empty());
    showTemporary(item(QStringLiteral("notice")), endless);
    playQueue();
    // "low" can expand, but the temporary notification covers it. The refusal must not leave a
    // boost behind that would take effect later.
    EXPECT_FALSE(engine->presentExpanded(low));
    EXPECT_FALSE(engine->presentationBoostID());
}

TEST_F(NotchEngineTransition, SwitchExpandedNeedsOnlyExpandability)
{
    showLive(expandable(high, 9));
    showLive(item(low, 1, {.isExpandable = true, .expandsOnTap = false}));
    playQueue();
    EXPECT_FALSE(engine->switchExpanded(low)); // not expanded yet
    EXPECT_FALSE(engine->presentExpanded(low)); // does not expand on tap
    ASSERT_TRUE(engine->presentExpanded(high));
    takeChanges();
    // The same activity that presentExpanded refused is accepted here, since something is already
    // expanded. The switch is a single change with no closing phase in between.
    EXPECT_TRUE(engine->switchExpanded(low));
    EXPECT_EQ(takeChanges(), Changes({"low/-+@expand"}));
    EXPECT_EQ(engine->presentationBoostID(), low);
    // "high" would be presented if the boost were not there.
    EXPECT_EQ(engine->activityBeneathPresentation()->id(), high);
}

TEST_F(NotchEngineTransition, LiveActivityCommandsWaitWhileATemporaryNotificationShows)
{
    showLive(item(low, 1));
    playQueue();
    showTemporary(item(QStringLiteral("notice")), endless);
    playQueue();
    takeChanges();
    showLive(item(high, 9));
    send(NotchState::hideLiveActivity(low));
    playQueue();
    EXPECT_TRUE(takeChanges().empty());
    send(NotchState::hideTemporaryNotification(QStringLiteral("notice")));
    playQueue();
    // Both waiting commands have been applied by the time the notification is gone, so "high"
    // follows directly and "low" does not flash up in between.
    EXPECT_EQ(takeChanges(), Changes({"-/-@hide", "high/-@show"}));
}

TEST_F(NotchEngineTransition, AnActivityHiddenDuringThePauseDoesNotComeOnScreen)
{
    showLive(item(low, 1));
    playQueue();
    showLive(item(high, 9));
    clock.runUntilIdle(); // phased out; the hide delay runs
    ASSERT_EQ(screen(), "-/-");
    send(NotchState::hideLiveActivity(high)); // off screen now: not queued
    playQueue();
    // What to show is decided when the pause ends, not when it begins. "high" started this
    // transition but has left the stack, so "low" comes back.
    EXPECT_EQ(screen(), "low/-");
}

TEST_F(NotchEngineTransition, TenThousandCommandsDrainOneSchedulerTurnAtATime)
{
    makeEngine(0.0, 0.0);
    // Large enough that playing each command from within the one before would nest thousands of
    // calls deep.
    constexpr int count = 10000;
    for (int i = 0; i < count; ++i) {
        // No activity has these ids, so the commands change nothing on screen and the test is
        // about the queue alone.
        send(NotchState::dismissLiveActivity(QStringLiteral("nothing.%1").arg(i)));
    }
    EXPECT_EQ(engine->queuedCommands().size(), std::size_t(count - 1)); // the first has started
    // Every command is played from a task of its own, run by the scheduler's loop, never nested.
    EXPECT_GE(clock.runUntilIdle(), count);
    EXPECT_TRUE(engine->queuedCommands().empty());
    EXPECT_FALSE(engine->isProcessingQueue());
}
