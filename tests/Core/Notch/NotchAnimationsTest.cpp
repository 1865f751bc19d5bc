/*
 * Pins the timings that NotchAnimations::current() gives for the presets, with and without reduced
 * motion. springsOf() lays a set's animations out as a list, so the tests can check them in a
 * loop.
 */
#include "Core/Notch/NotchAnimations.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The order matters: BalancedSprings compares by index, so an entry added or moved here needs the
// same change in its expected list.
std::vector<NotchAnimation> springsOf(const NotchAnimations& set)
{
    return {set.contentUpdate, set.contentHide, set.contentShow, set.openContentTransition, set.expandLiveActivity,
        set.expandLiveActivityContentTransition, set.closeLiveActivity, set.closeLiveActivityContentTransition,
        set.stretchReset, set.strokeVisibility, set.notchVisibility, set.focusCloseStretch};
}

} // namespace

TEST(NotchAnimations, ReduceMotionGivesTheReducedSetForEveryPreset)
{
    for (NotchAnimationPreset preset : allCases<NotchAnimationPreset>()) {
        const NotchAnimations set = NotchAnimations::current(preset, true);
        EXPECT_TRUE(set.isReduced);
        EXPECT_DOUBLE_EQ(set.hideShowDelay, 0.18);
        EXPECT_DOUBLE_EQ(set.queuePacingDelay, 0.1);
        for (const NotchAnimation& animation : springsOf(set)) {
            // Reduced motion overrides the preset, so one easing curve is expected throughout.
            EXPECT_EQ(animation, NotchAnimation::easeOut(0.16));
        }
    }
}

TEST(NotchAnimations, BalancedSprings)
{
    const NotchAnimations set = NotchAnimations::current(NotchAnimationPreset::balanced, false);
    EXPECT_FALSE(set.isReduced);
    EXPECT_DOUBLE_EQ(set.hideShowDelay, 0.34);
    EXPECT_DOUBLE_EQ(set.queuePacingDelay, 0.1);
    // Pairs of response and damping fraction in the order of springsOf(): index 6, {0.55, 0.825},
    // is closeLiveActivity.
    const std::vector<std::pair<double, double>> expected = {{0.47, 0.825}, {0.47, 0.825}, {0.47, 0.8}, {0.47, 0.8},
        {0.45, 0.8}, {0.45, 0.8}, {0.55, 0.825}, {0.45, 0.8}, {0.47, 0.825}, {0.47, 0.825}, {0.47, 0.825}, {0.47, 0.8}};
    const auto springs = springsOf(set);
    // Ends the test on a mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(springs.size(), expected.size());
    for (std::size_t i = 0; i < springs.size(); ++i) {
        EXPECT_EQ(springs[i].curve(), NotchAnimation::Curve::spring) << i;
        // The tolerance leaves room for rounding in a response that was reached by arithmetic.
        EXPECT_NEAR(springs[i].response(), expected[i].first, 1e-12) << i;
        EXPECT_DOUBLE_EQ(springs[i].dampingFraction(), expected[i].second) << i;
        EXPECT_DOUBLE_EQ(springs[i].blendDuration(), 0.18) << i;
    }
}

TEST(NotchAnimations, EveryPresetHasItsOwnTiming)
{
    struct Timing {
        NotchAnimationPreset preset;
        double response, blend, hideShowDelay;
    };
    // The response and the hide-show delay grow by 0.03 from one preset to the next, 0.41 to 0.53
    // and 0.28 to 0.40, while the queue pacing stays at 0.1.
    const Timing timings[] = {{NotchAnimationPreset::snappy, 0.41, 0.12, 0.28},
        {NotchAnimationPreset::fast, 0.44, 0.15, 0.31}, {NotchAnimationPreset::balanced, 0.47, 0.18, 0.34},
        {NotchAnimationPreset::slow, 0.50, 0.22, 0.37}, {NotchAnimationPreset::relaxed, 0.53, 0.25, 0.40}};
    for (const Timing& t : timings) {
        const NotchAnimations set = NotchAnimations::current(t.preset, false);
        EXPECT_DOUBLE_EQ(set.contentShow.response(), t.response);
        EXPECT_DOUBLE_EQ(set.contentShow.blendDuration(), t.blend);
        EXPECT_DOUBLE_EQ(set.hideShowDelay, t.hideShowDelay);
        EXPECT_DOUBLE_EQ(set.queuePacingDelay, 0.1);
    }
}
