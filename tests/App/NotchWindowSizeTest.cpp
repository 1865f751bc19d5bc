/*
 * Checks the arithmetic that turns notch sizes and visible regions into window sizes. The
 * functions are static and take everything as arguments, so plain tables of cases suffice and no
 * window is created. Results come in steps of 16, growth is immediate, and shrinking waits until
 * the drawn notch has reached its target.
 */
#include "App/NotchWindowSize.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(NotchWindowSizeTest, LeavesRoomForTheShadowAndTheDotsInEvenSteps)
{
    // 190 + 2 × 32 = 254 → 256; 3 + 38 + 32 = 73 → 80.
    EXPECT_EQ(NotchWindowSize::needed({190, 38}), QSize(256, 80));
    // 400 + 64 is already a multiple of 16 and stays 464; 3 + 200 + 32 = 235 goes up to 240.
    EXPECT_EQ(NotchWindowSize::needed({400, 200}), QSize(464, 240));
    EXPECT_EQ(NotchWindowSize::needed({0, 0}), QSize(64, 48));
    // NaN and negative lengths count as zero, giving the same smallest window as an empty notch.
    EXPECT_EQ(NotchWindowSize::needed({qQNaN(), -5}), QSize(64, 48));
}

// current is the window's size now, target the notch size being animated to, and drawn the size
// the notch has at this moment.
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

// While collapsing, the window does not follow the notch down: 300 × 120 would need only 368 ×
// 160, yet 464 × 240 is kept. In the last case the width grows for the target while the height
// stays at 240. Tests are named by index because the descriptions hold characters that test names
// do not allow.
INSTANTIATE_TEST_SUITE_P(Steps, NotchWindowSizeStepTest,
    ::testing::Values(Step {"settled, unchanged", {256, 80}, {190, 38}, {190, 38}, {256, 80}},
        Step {"expanding: the target decides at once", {256, 80}, {400, 200}, {200, 50}, {464, 240}},
        Step {"collapsing: the window waits for the drawn notch", {464, 240}, {190, 38}, {300, 120}, {464, 240}},
        Step {"collapsed: the window shrinks", {464, 240}, {190, 38}, {190.2, 38.3}, {256, 80}},
        Step {"wider but lower, still moving: grows, keeps its height", {256, 240}, {400, 38}, {300, 100}, {464, 240}}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

// shown is in window coordinates and may reach outside the window, as the outline starting at -104
// does.
struct Enclosing {
    const char* name;
    QSize current;
    QRegion shown;
    QSizeF target;
    QSizeF drawn;
    QSize expected;
};

class NotchWindowEnclosingTest : public ::testing::TestWithParam<Enclosing> { };

TEST_P(NotchWindowEnclosingTest, HoldsWhatShowsCentredWithoutRoomForTheShadow)
{
    const Enclosing& step = GetParam();
    EXPECT_EQ(NotchWindowSize::enclosing(step.current, step.shown, step.target, step.drawn), step.expected)
        << step.name;
}

// In the second case the content ends at 221, which is 125 right of the centre at 96. Counting
// that on both sides gives 250, rounded up to 256.
INSTANTIATE_TEST_SUITE_P(Steps, NotchWindowEnclosingTest,
    ::testing::Values(
        Enclosing {"the pill in a roomy window", {256, 80}, QRegion(33, 3, 190, 38), {190, 38}, {190, 38}, {192, 48}},
        Enclosing {"a view beside the notch, on one side only, counts on both", {192, 48},
            QRegion(1, 3, 190, 38) + QRegion(191, 3, 30, 20), {190, 38}, {190, 38}, {256, 48}},
        Enclosing {"expanding: the target's outline decides at once", {192, 48}, QRegion(-104, 3, 400, 200), {400, 200},
            {200, 50}, {400, 208}},
        Enclosing {"collapsing: the window waits for the drawn notch", {400, 208}, QRegion(50, 3, 300, 120), {190, 38},
            {300, 120}, {400, 208}},
        Enclosing {"nothing shows: the window keeps its size", {192, 48}, QRegion(), {0, 0}, {0, 0}, {192, 48}}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

TEST(NotchWindowSizeTest, GrowsDownToHoldAViewBesideTheNotchThatReachesBelowIt)
{
    // The expanded pill at double density, 400 × 200 in a 464 × 240 window.
    const QSize window(464, 240);
    EXPECT_EQ(NotchWindowSize::holding(window, QRect()), window) << "nothing beside the notch";
    EXPECT_EQ(NotchWindowSize::holding(window, QRect(440, 3, 18, 196)), window) << "a column within the notch's height";
    // Fourteen large dots: 2 × 6 + 14 × 10 + 13 × 7 = 243 points from 12 down, the press scale's room above.
    EXPECT_EQ(NotchWindowSize::holding(window, QRect(440, 12, 22, 243)), QSize(464, 256));
    // The view ends at 262, beyond the width of 256, but only the height is adjusted: 81 goes up
    // to 96.
    EXPECT_EQ(NotchWindowSize::holding(QSize(256, 80), QRect(240, 0, 22, 81)), QSize(256, 96)) << "in whole steps";
}

} // namespace
} // namespace larkspire
