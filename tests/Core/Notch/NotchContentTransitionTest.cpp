/*
 * Checks the transition that moves content in and out of the notch: blur, fade, offset, scale and
 * anchor for each direction, with the animation and delay that go with them.
 * NotchContentTransition::make() derives these from an animation set, the notch height, its base
 * height and whether the content is expanded. Most tests call it directly with fixed heights; the
 * last one goes through the view model and expects the same result.
 */
#include "NotchViewModelFixture.h"

#include "Core/Notch/NotchContentTransition.h"

namespace larkspire::testing {
namespace {

TEST(NotchContentTransitionTest, CompactContentSqueezesAboutItsCentreAndRisesByHalfTheExtraHeight)
{
    const NotchAnimations animations = NotchAnimations::current(NotchAnimationPreset::balanced, false);
    // The notch is 58 high on a base of 38, so 20 extra. Half of that is 10, and the offset is
    // negative because y grows downwards.
    const NotchContentTransition transition = NotchContentTransition::make(animations, 58, 38, false);
    const NotchTransitionModifier expected {
        .blur = 20, .opacity = 0, .offsetY = -10, .scaleX = 0.4, .scaleY = 0.2, .anchorsTop = false};
    EXPECT_EQ(transition.insertion, expected);
    EXPECT_EQ(transition.removal, expected);
    // Compact content comes in on the close animation and leaves on the open one. Expanded
    // content, in the next test, comes in on the expand animation and leaves on the close one.
    EXPECT_EQ(transition.insertionAnimation, animations.closeLiveActivityContentTransition);
    EXPECT_EQ(transition.removalAnimation, animations.openContentTransition);
    EXPECT_EQ(transition.insertionDelay, 0);
}

TEST(NotchContentTransitionTest, ExpandedContentComesInSoftlyAfterAPauseAndLeavesTowardsTheTop)
{
    const NotchAnimations animations = NotchAnimations::current(NotchAnimationPreset::snappy, false);
    // Here the extra height is 198 - 38 = 160. Half of it would be 80, yet the leaving content is
    // expected to move by only 20.
    const NotchContentTransition transition = NotchContentTransition::make(animations, 198, 38, true);
    EXPECT_EQ(transition.insertion,
        (NotchTransitionModifier {
            .blur = 8, .opacity = 0, .offsetY = -8, .scaleX = 0.97, .scaleY = 0.97, .anchorsTop = true}));
    EXPECT_EQ(transition.insertionAnimation, animations.expandLiveActivityContentTransition);
    EXPECT_DOUBLE_EQ(transition.insertionDelay, 0.07);
    EXPECT_EQ(transition.removal,
        (NotchTransitionModifier {
            .blur = 20, .opacity = 0, .offsetY = -20, .scaleX = 0.4, .scaleY = 0.2, .anchorsTop = true}));
    EXPECT_EQ(transition.removalAnimation, animations.closeLiveActivityContentTransition);
}

TEST(NotchContentTransitionTest, ANotchNoTallerThanItsBaseDoesNotMoveTheContent)
{
    const NotchAnimations animations = NotchAnimations::current(NotchAnimationPreset::balanced, false);
    // The extra height is 30 - 38 = -8. Halving it as it stands would push the content down by 4,
    // so a negative difference has to count as zero.
    EXPECT_EQ(NotchContentTransition::make(animations, 30, 38, false).insertion.offsetY, 0);
    EXPECT_EQ(NotchContentTransition::make(animations, 30, 38, true).removal.offsetY, 0);
}

TEST(NotchContentTransitionTest, ReducedMotionOnlyFades)
{
    const NotchAnimations& reduced = NotchAnimations::reduced();
    for (const bool expanded : {false, true}) {
        const NotchContentTransition transition = NotchContentTransition::make(reduced, 198, 38, expanded);
        // Only the opacity is named, so the other members must keep their defaults even though the
        // notch is 160 taller than its base.
        EXPECT_EQ(transition.insertion, NotchTransitionModifier {.opacity = 0});
        EXPECT_EQ(transition.removal, NotchTransitionModifier {.opacity = 0});
        EXPECT_EQ(transition.insertionAnimation, reduced.contentShow);
        EXPECT_EQ(transition.removalAnimation, reduced.contentShow);
        EXPECT_EQ(transition.insertionDelay, 0);
    }
}

TEST_F(NotchViewModelFixture, ContentTransitionFollowsTheViewModelsAnimations)
{
    EXPECT_EQ(viewModel->contentTransition(198, 38, true),
        NotchContentTransition::make(viewModel->animations(), 198, 38, true));
    // Builds the view model again with the flag set. The same sizes must now give only the fade,
    // with no values left over from the first model.
    makeViewModel(true);
    EXPECT_EQ(viewModel->contentTransition(198, 38, true).insertion, NotchTransitionModifier {.opacity = 0});
}

} // namespace
} // namespace larkspire::testing
