/*
 * Feeds scroll samples to the swipe tracker and checks after which one it reports a step back or
 * forward. Travel adds up over a gesture, which can fire once at most, and a new began phase arms
 * it again. Table cases run with all three flags on; the last test turns them off one at a time.
 */
#include "Shared/Gestures/HorizontalSwipeTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

// Defaults describe fingers on a trackpad: precise deltas and no momentum.
ScrollSample swipe(ScrollPhase phase, double dx, double dy, bool momentum = false, bool precise = true)
{
    ScrollSample event;
    event.phase = phase;
    event.deltaX = dx;
    event.deltaY = dy;
    event.isMomentum = momentum;
    event.hasPreciseDeltas = precise;
    return event;
}

// One expected result per event, in order. The name becomes part of the test's name, where
// GoogleTest allows only letters, digits and underscores.
struct StepCase {
    const char* name;
    std::vector<ScrollSample> events;
    std::vector<std::optional<NotchHorizontalSwipe>> expected;
};

class HorizontalSwipeTableTest : public ::testing::TestWithParam<StepCase> { };

TEST_P(HorizontalSwipeTableTest, StepsOncePerGesture)
{
    HorizontalSwipeTracker tracker;
    std::vector<std::optional<NotchHorizontalSwipe>> steps;
    for (const ScrollSample& event : GetParam().events) {
        steps.push_back(tracker.process(event, true, true, true));
    }
    EXPECT_EQ(steps, GetParam().expected);
}

using S = NotchHorizontalSwipe;
constexpr auto noSwipe = std::nullopt;

// The first two cases pin the slope: horizontal travel must be at least one and a half times the
// vertical. With 33 vertical that is 49.5, so 50 fires; with 34 it is 51, so 50 waits and one more
// point fires. In netTravelCancelsOut the sum runs 40, 0, 40 and never gets far enough, although
// 120 points were covered in total.
const std::vector<StepCase> stepCases = {
    {"fiftyWithThirtyThreeVerticalFires", {swipe(ScrollPhase::began, 0, 0), swipe(ScrollPhase::changed, 50, 33)},
        {noSwipe, S::back}},
    {"thirtyFourVerticalWaitsFor51",
        {swipe(ScrollPhase::began, 0, 0), swipe(ScrollPhase::changed, 50, 34), swipe(ScrollPhase::changed, 1, 0)},
        {noSwipe, noSwipe, S::back}},
    {"leftIsForward", {swipe(ScrollPhase::began, -60, 0)}, {S::forward}},
    {"twoHundredFiresOnce",
        {swipe(ScrollPhase::began, 0, 0), swipe(ScrollPhase::changed, 100, 0), swipe(ScrollPhase::changed, 100, 0)},
        {noSwipe, S::back, noSwipe}},
    {"nextGestureRearms",
        {swipe(ScrollPhase::began, 60, 0), swipe(ScrollPhase::ended, 0, 0), swipe(ScrollPhase::began, 60, 0)},
        {S::back, noSwipe, S::back}},
    {"netTravelCancelsOut",
        {swipe(ScrollPhase::began, 40, 0), swipe(ScrollPhase::changed, -40, 0), swipe(ScrollPhase::changed, 40, 0)},
        {noSwipe, noSwipe, noSwipe}},
    {"momentumAndWheelNeverFire",
        {swipe(ScrollPhase::began, 0, 0), swipe(ScrollPhase::changed, 80, 0, true),
            swipe(ScrollPhase::none, 80, 0, false, false), swipe(ScrollPhase::none, 80, 0)},
        {noSwipe, noSwipe, noSwipe, noSwipe}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, HorizontalSwipeTableTest, ::testing::ValuesIn(stepCases),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Each of the first three calls has a different flag off, and their samples are dropped. The
// fourth fires on its own 80 points, without an accepted began phase before it.
TEST(HorizontalSwipeTrackerTest, DisabledOutsideOrOtherWindowDoesNothingAndKeepsTheTracker)
{
    HorizontalSwipeTracker tracker;
    EXPECT_EQ(tracker.process(swipe(ScrollPhase::began, 80, 0), false, true, true), noSwipe);
    EXPECT_EQ(tracker.process(swipe(ScrollPhase::began, 80, 0), true, false, true), noSwipe);
    EXPECT_EQ(tracker.process(swipe(ScrollPhase::began, 80, 0), true, true, false), noSwipe);
    EXPECT_EQ(tracker.process(swipe(ScrollPhase::changed, 80, 0), true, true, true), S::back);
    // Re-enabled without a began phase: no reset, the fired gesture stays fired.
    EXPECT_EQ(tracker.process(swipe(ScrollPhase::changed, 80, 0), false, true, true), noSwipe);
    // Would report back again if the disabled sample before it had cleared the tracker.
    EXPECT_EQ(tracker.process(swipe(ScrollPhase::changed, 80, 0), true, true, true), noSwipe);
}

} // namespace
} // namespace larkspire
