/*
 * Checks two uses of a notched mouse wheel: turning pages and moving a row sideways. The pager is
 * fed timed samples and carries travel and cooldown from one to the next, so the order and
 * timestamps of a sequence matter. The row scroll works out a target offset from a single sample
 * and a geometry. Both leave samples with precise deltas, as a trackpad sends them, alone.
 */
#include "Shared/Gestures/MouseWheelPager.h"
#include "Shared/Gestures/HorizontalWheelScroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

ScrollSample wheel(double dy, double time, double dx = 0, bool inverted = false)
{
    ScrollSample event;
    event.deltaX = dx;
    event.deltaY = dy;
    event.timestamp = time;
    event.isDirectionInverted = inverted;
    return event;
}

struct PagingCase {
    const char* name;
    // Shortest time between two pages, in the unit of the timestamps. Without a value the pager
    // lets the wheel through.
    std::optional<double> cooldown;
    std::vector<ScrollSample> events;
    std::vector<std::optional<NotchMouseWheelStep>> steps;
};

class MouseWheelPagingTableTest : public ::testing::TestWithParam<PagingCase> { };

TEST_P(MouseWheelPagingTableTest, PagesWithinTheCooldown)
{
    // One pager serves the whole sequence, because its leftover travel and last page time are what
    // is being tested.
    MouseWheelPager pager;
    std::vector<std::optional<NotchMouseWheelStep>> steps;
    for (const ScrollSample& event : GetParam().events) {
        steps.push_back(pager.handle(event, GetParam().cooldown, {}).step);
    }
    EXPECT_EQ(steps, GetParam().steps);
}

using W = NotchMouseWheelStep;
constexpr auto noPage = std::nullopt;

// Travel adds up to a whole unit before a page turns: three times -0.4 makes -1.2 and pages at the
// third sample, while -0.6, 0.6, -0.6 never gets past 0.6. A second step at 0.4 is beyond a
// cooldown of 0.35 but within 0.6.
const std::vector<PagingCase> pagingCases = {
    {"onePagePerMovement", 0.35, {wheel(-1, 0), wheel(-1, 0.1)}, {W::next, noPage}},
    {"twoPagesWithShortCooldown", 0.35, {wheel(-1, 0), wheel(-1, 0.4)}, {W::next, W::next}},
    {"onePageWithLongCooldown", 0.6, {wheel(-1, 0), wheel(-1, 0.4)}, {W::next, noPage}},
    {"wheelAwayIsPrevious", 0.35, {wheel(1, 0)}, {W::previous}},
    {"naturalScrollingReportsTheSameMovementFlipped", 0.35, {wheel(1, 0, 0, true)}, {W::next}},
    {"smallDeltasAccumulate", 0.35, {wheel(-0.4, 0), wheel(-0.4, 1), wheel(-0.4, 2)}, {noPage, noPage, W::next}},
    {"reversalCancelsOut", 0.35, {wheel(-0.6, 0), wheel(0.6, 1), wheel(-0.6, 2)}, {noPage, noPage, noPage}},
    {"horizontalWheel", 0.35, {wheel(0, 0, -2)}, {W::next}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, MouseWheelPagingTableTest, ::testing::ValuesIn(pagingCases),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MouseWheelPagerTest, PassesThroughWhatIsNotItsToPage)
{
    MouseWheelPager pager;
    ScrollSample trackpad = wheel(-5, 0);
    trackpad.hasPreciseDeltas = true;
    EXPECT_FALSE(pager.handle(wheel(-1, 0), std::nullopt, {}).consume);
    EXPECT_FALSE(pager.handle(trackpad, 0.35, {}).consume);
    EXPECT_FALSE(pager.handle(wheel(-1, 0), 0.35, {.isSameWindow = false}).consume);
    EXPECT_FALSE(pager.handle(wheel(-1, 0), 0.35, {.isInside = false}).consume);
    EXPECT_FALSE(pager.handle(wheel(-1, 0), 0.35, {.innerScrollKeepsWheel = true}).consume);
    // An inner row has already used this movement, so the pager takes the event without turning a
    // page as well.
    const auto rowScrolled = pager.handle(wheel(-1, 0), 0.35, {.didInnerRowScroll = true});
    EXPECT_TRUE(rowScrolled.consume);
    EXPECT_EQ(rowScrolled.step, noPage);
    // None of the samples above may leave travel behind that would count towards a later page.
    EXPECT_EQ(pager.accumulated(), 0);
}

TEST(MouseWheelPagerTest, AStepInsideTheCooldownIsConsumedAndItsTravelLost)
{
    MouseWheelPager pager;
    EXPECT_EQ(pager.handle(wheel(-1, 0), 0.35, {}).step, W::next);
    const auto dropped = pager.handle(wheel(-1, 0.1), 0.35, {});
    EXPECT_TRUE(dropped.consume);
    EXPECT_EQ(dropped.step, noPage);
    EXPECT_EQ(pager.accumulated(), 0);
}

struct RowCase {
    const char* name;
    ScrollSample event;
    // In table order: whether there is a document, its width and height, the visible width and
    // height, and the current offset.
    HorizontalWheelScroll::Geometry geometry;
    // No value means the event is not used for the row.
    std::optional<double> offset;
};

class HorizontalWheelScrollTableTest : public ::testing::TestWithParam<RowCase> { };

TEST_P(HorizontalWheelScrollTableTest, ScrollsOnlyOverflowingRows)
{
    EXPECT_EQ(HorizontalWheelScroll::targetOffset(GetParam().event, GetParam().geometry), GetParam().offset);
}

ScrollSample precise(ScrollSample event)
{
    event.hasPreciseDeltas = true;
    return event;
}

// One unit of wheel moves the row 20 points against the sign of the delta: from 100, -1 leads to
// 120 and 2 to 60. The range ends at 500 - 200 = 300, so 290 + 60 stops there. A row only one
// point too wide counts as fitting.
const std::vector<RowCase> kRows = {
    {"towardsTheEnd", wheel(-1, 0), {true, 500, 80, 200, 80, 100}, 120},
    {"towardsTheStart", wheel(2, 0), {true, 500, 80, 200, 80, 100}, 60},
    {"clampedAtTheStart", wheel(3, 0), {true, 500, 80, 200, 80, 10}, 0},
    {"clampedAtTheEnd", wheel(-3, 0), {true, 500, 80, 200, 80, 290}, 300},
    {"trackpadLeftAlone", precise(wheel(-1, 0)), {true, 500, 80, 200, 80, 100}, std::nullopt},
    {"equalDeltasLeftAlone", wheel(-1, 0, -1), {true, 500, 80, 200, 80, 100}, std::nullopt},
    {"fitsWithinAPoint", wheel(-1, 0), {true, 201, 80, 200, 80, 0}, std::nullopt},
    {"gridOverflowingBothWays", wheel(-1, 0), {true, 500, 300, 200, 80, 0}, std::nullopt},
    {"noDocument", wheel(-1, 0), {false, 500, 80, 200, 80, 0}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Rows, HorizontalWheelScrollTableTest, ::testing::ValuesIn(kRows),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace larkspire
