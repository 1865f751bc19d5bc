/*
 * Feeds hand-made scroll samples to a TrackpadSwipeTracker and checks which stretch reports,
 * resets and actions reach a recording listener. Permissions come first, then process takes the
 * samples of a gesture in order. Stretch feedback arrives during process, whereas the up or down
 * action is queued on the scheduler and comes out when the manual clock runs. Tests that expect an
 * action therefore clear the recorded events before draining the queue. A table covers the travel
 * rules, and single tests cover ties, inverted scrolling, ineligible events and the tracker's
 * lifetime.
 */
#include "Shared/Gestures/TrackpadSwipeTracker.h"
#include "Foundation/ManualScheduler.h"
#include "tests/Shared/Gestures/RecordingSwipeListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

// One sample of a gesture, with the travel since the sample before and not a running total. inside
// becomes the last argument of process.
struct Step {
    ScrollPhase phase;
    double dx;
    double dy; // positive: fingers up
    bool inside = true;
};

// canUp permits dismissing and canDown restoring; both are set once, before the first step.
struct SwipeCase {
    const char* name;
    bool canUp;
    bool canDown;
    std::vector<Step> steps;
    QStringList expectedActions; // "up" / "down" after the queued actions ran
    QString lastFeedback; // last stretch report before actions, empty: any
};

// Marks the deltas as precise, since a sample without that flag is treated as a mouse wheel and
// ends the swipe. Momentum and inverted direction keep their defaults.
ScrollSample sample(const Step& step)
{
    ScrollSample event;
    event.deltaX = step.dx;
    event.deltaY = step.dy;
    event.phase = step.phase;
    event.hasPreciseDeltas = true;
    return event;
}

// A tracker that may act either way, its swipe begun and 30 points up.
struct SwipeUnderWay {
    // 30 points are half of the 60 needed, so a stretch is showing and no action is queued yet.
    SwipeUnderWay()
    {
        tracker.setPermissions(true, true, false);
        tracker.process(sample({ScrollPhase::began, 0, 0}), true, true);
        tracker.process(sample({ScrollPhase::changed, 0, 30}), true, true);
    }

    // The tracker is declared last because it is built from the clock and the listener; it is also
    // destroyed before them.
    ManualScheduler clock;
    RecordingSwipeListener listener;
    TrackpadSwipeTracker tracker {clock, listener};
};

class TrackpadSwipeTableTest : public ::testing::TestWithParam<SwipeCase> { };

TEST_P(TrackpadSwipeTableTest, FiresAsTheTravelDictates)
{
    const SwipeCase& c = GetParam();
    ManualScheduler clock;
    RecordingSwipeListener listener;
    TrackpadSwipeTracker tracker(clock, listener);
    tracker.setPermissions(c.canUp, c.canDown, false);
    for (const Step& step : c.steps) {
        tracker.process(sample(step), true, step.inside);
    }
    // Checked before the clock runs, while the last report is still the stretch.
    if (!c.lastFeedback.isEmpty()) {
        const QStringList feedback = listener.withoutResets();
        ASSERT_FALSE(feedback.isEmpty());
        EXPECT_EQ(feedback.last(), c.lastFeedback);
    }
    // From here on the list holds just what the queue delivers. An action sent directly from
    // process would be wiped here, and a row that expects one would fail.
    listener.events.clear();
    clock.runUntilIdle();
    EXPECT_EQ(listener.withoutResets(), c.expectedActions);
}

// Each direction keeps its own travel, which movement the other way reduces to no less than 0. In
// upThenDownShowsRestore 40 up and 30 back leave 10 up and 30 down, so restore leads with 30/60 =
// 0.5; with restoring forbidden the same steps show dismiss at 10/60 = 0.1667. Sideways travel
// raises the trigger but not the progress: 60 up with 50 sideways reads as 1 without firing, and
// 62.6 fires. A start that is mostly sideways, 3 across to 1 up, locks the gesture, and the 100
// points after it count for nothing.
const std::vector<SwipeCase> swipeCases = {
    {"exactly60UpDismisses", true, true,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 30}, {ScrollPhase::changed, 0, 30}}, {"up"}, ""},
    {"justBelow60DoesNothing", true, true, {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 59.9}}, {},
        "stretch dismiss 0.9983"},
    {"sidewaysTravelDelaysTheTrigger", true, false,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 3}, {ScrollPhase::changed, 50, 57}}, {},
        "stretch dismiss 1"},
    {"triggerOnceAbove62.5", true, false,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 3}, {ScrollPhase::changed, 50, 57},
            {ScrollPhase::changed, 0, 2.6}},
        {"up"}, ""},
    {"diagonalStartLocksHorizontal", true, true,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 3, 1}, {ScrollPhase::changed, 0, 100}}, {}, ""},
    {"upThenDownShowsRestore", true, true,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 40}, {ScrollPhase::changed, 0, -30}}, {},
        "stretch restore 0.5"},
    {"upThenDownWithOnlyDismiss", true, false,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 40}, {ScrollPhase::changed, 0, -30}}, {},
        "stretch dismiss 0.1667"},
    {"onlyRestoreIgnoresUpwardTravel", false, true, {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 100}}, {},
        ""},
    {"downRestores", false, true, {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, -61}}, {"down"}, ""},
    {"oneActionPerGesture", true, true,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 70}, {ScrollPhase::changed, 0, -140}}, {"up"}, ""},
    {"nextGestureMayActAtOnce", true, true,
        {{ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, 70}, {ScrollPhase::ended, 0, 0},
            {ScrollPhase::began, 0, 0}, {ScrollPhase::changed, 0, -70}},
        {"up", "down"}, ""},
    {"startedBesideTheNotchCountsOnceInside", true, true,
        {{ScrollPhase::began, 0, 0, false}, {ScrollPhase::changed, 0, 30, false}, {ScrollPhase::changed, 0, 30},
            {ScrollPhase::changed, 0, 30}},
        {"up"}, ""},
};

// GoogleTest accepts just letters, digits and underscores in a parameter name, so the dot goes:
// triggerOnceAbove62.5 runs as triggerOnceAbove625.
INSTANTIATE_TEST_SUITE_P(Sequences, TrackpadSwipeTableTest, ::testing::ValuesIn(swipeCases), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    std::erase(name, '.');
    return name;
});

TEST(TrackpadSwipeTrackerTest, TiesGoToDismiss)
{
    SwipeUnderWay swipe;
    swipe.tracker.process(sample({ScrollPhase::changed, 0, -30}), true, true); // up 0, down 30
    swipe.tracker.process(sample({ScrollPhase::changed, 0, 15}), true, true); // up 15, down 15
    // Both directions stand at 15 of 60 points; at equal travel dismiss is the one reported.
    EXPECT_EQ(swipe.listener.last(), "stretch dismiss 0.25");
}

TEST(TrackpadSwipeTrackerTest, NaturalScrollingCountsFingersNotContent)
{
    ManualScheduler clock;
    RecordingSwipeListener listener;
    TrackpadSwipeTracker tracker(clock, listener);
    tracker.setPermissions(true, true, false);
    ScrollSample event = sample({ScrollPhase::began, 0, 0});
    event.isDirectionInverted = true;
    tracker.process(event, true, true);
    event.phase = ScrollPhase::changed;
    // With the direction inverted, -70 means that the fingers moved 70 up, past the 60 for
    // dismissing.
    event.deltaY = -70;
    tracker.process(event, true, true);
    listener.events.clear();
    clock.runUntilIdle();
    EXPECT_EQ(listener.events, QStringList {"up"});
}

TEST(TrackpadSwipeTrackerTest, IneligibleEventsResetAndNeverAct)
{
    struct Ineligible {
        const char* what;
        // The entries are lambdas without captures, so they convert to a plain function pointer.
        // Each one spoils a single condition and leaves the others alone.
        void (*spoil)(ScrollSample&, bool& hasWindow, bool& hovering);
    };
    const std::vector<Ineligible> spoilers = {
        {"mouse wheel", [](ScrollSample& e, bool&, bool&) { e.hasPreciseDeltas = false; }},
        {"momentum", [](ScrollSample& e, bool&, bool&) { e.isMomentum = true; }},
        {"no phase", [](ScrollSample& e, bool&, bool&) { e.phase = ScrollPhase::none; }},
        {"no window", [](ScrollSample&, bool& w, bool&) { w = false; }},
        {"over scrollable content", [](ScrollSample&, bool&, bool& h) { h = true; }},
    };
    for (const auto& spoiler : spoilers) {
        SwipeUnderWay swipe;
        // Added to the 30 points already made this gives 70, so the swipe would act if the event
        // were accepted.
        ScrollSample event = sample({ScrollPhase::changed, 0, 40});
        bool hasWindow = true;
        bool hovering = false;
        spoiler.spoil(event, hasWindow, hovering);
        // The scrollable-content flag travels through setPermissions, the window flag through
        // process. Clearing the events after this call ensures that the one reset expected below
        // comes from process.
        swipe.tracker.setPermissions(true, true, hovering);
        swipe.listener.events.clear();
        swipe.tracker.process(event, hasWindow, true);
        EXPECT_EQ(swipe.listener.events, QStringList {"reset"}) << spoiler.what;
        EXPECT_FALSE(swipe.tracker.isTracking()) << spoiler.what;
        swipe.clock.runUntilIdle();
        EXPECT_EQ(swipe.listener.withoutResets(), QStringList {}) << spoiler.what;
    }
}

TEST(TrackpadSwipeTrackerTest, ForbiddingBothDirectionsEndsTheStretch)
{
    SwipeUnderWay swipe;
    swipe.tracker.setPermissions(false, false, false);
    // The reset comes straight from setPermissions, with no further scroll event and no turn of
    // the clock.
    EXPECT_EQ(swipe.listener.last(), "reset");
    EXPECT_FALSE(swipe.tracker.isTracking());
}

// A reset sent without a swipe of its own would wipe the stretch of a mouse drag that reports to
// the same listener.
TEST(TrackpadSwipeTrackerTest, WithoutASwipeForbiddingBothDirectionsReportsNothing)
{
    ManualScheduler clock;
    RecordingSwipeListener listener;
    TrackpadSwipeTracker tracker(clock, listener);
    // Refreshed again and again while another gesture drives the stretch.
    for (int refresh = 0; refresh < 3; ++refresh) {
        tracker.setPermissions(false, false, false);
    }
    EXPECT_EQ(listener.events, QStringList {});
}

TEST(TrackpadSwipeTrackerTest, QueuedActionOfAGoneTrackerDoesNothing)
{
    ManualScheduler clock;
    RecordingSwipeListener listener;
    {
        // The inner scope destroys the tracker while its action, earned by 80 points up, is still
        // queued on a clock that outlives it.
        TrackpadSwipeTracker tracker(clock, listener);
        tracker.setPermissions(true, true, false);
        tracker.process(sample({ScrollPhase::began, 0, 0}), true, true);
        tracker.process(sample({ScrollPhase::changed, 0, 80}), true, true);
    }
    listener.events.clear();
    clock.runUntilIdle();
    EXPECT_TRUE(listener.events.isEmpty());
}

} // namespace
} // namespace larkspire
