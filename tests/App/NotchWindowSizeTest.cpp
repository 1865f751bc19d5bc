#include "App/NotchWindowSize.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(NotchWindowSizeTest, LeavesRoomForTheShadowAndTheDotsInEvenSteps)
{
    // 190 + 2 × 32 = 254 → 256; 3 + 38 + 32 = 73 → 80.
    EXPECT_EQ(NotchWindowSize::needed({190, 38}), QSize(256, 80));
    EXPECT_EQ(NotchWindowSize::needed({400, 200}), QSize(464, 240));
    EXPECT_EQ(NotchWindowSize::needed({0, 0}), QSize(64, 48));
    EXPECT_EQ(NotchWindowSize::needed({qQNaN(), -5}), QSize(64, 48));
}

struct Step {
    const char* name;
    QSize current;
    QSizeF target;
    QSizeF drawn;
    QSize expected;
};

class NotchWindowSizeStepTest : public ::testing::TestWithParam<Step> { };

TEST_P(NotchWindowSizeStepTest, GrowsAtOnceAndShrinksOnceSettled)
{
    const Step& step = GetParam();
    EXPECT_EQ(NotchWindowSize::next(step.current, step.target, step.drawn), step.expected) << step.name;
}

INSTANTIATE_TEST_SUITE_P(Steps, NotchWindowSizeStepTest,
    ::testing::Values(Step {"settled, unchanged", {256, 80}, {190, 38}, {190, 38}, {256, 80}},
        Step {"expanding: the target decides at once", {256, 80}, {400, 200}, {200, 50}, {464, 240}},
        Step {"collapsing: the window waits for the drawn notch", {464, 240}, {190, 38}, {300, 120}, {464, 240}},
        Step {"collapsed: the window shrinks", {464, 240}, {190, 38}, {190.2, 38.3}, {256, 80}},
        Step {"wider but lower, still moving: grows, keeps its height", {256, 240}, {400, 38}, {300, 100}, {464, 240}}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

} // namespace
} // namespace larkspire
