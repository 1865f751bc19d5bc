/*
 * Picks the modifier, animation and delay with which content enters and leaves the notch; the
 * first matching case decides, and no state is kept.
 */
#include "Core/Notch/NotchContentTransition.h"

namespace larkspire {

NotchContentTransition NotchContentTransition::make(
    const NotchAnimations& animations, double notchHeight, double baseHeight, bool isExpandedPresentation)
{
    // Tested before the presentation, so reduced motion overrides the expanded case too. The two
    // heights are not used here, and insertionDelay keeps its default of 0.
    if (animations.isReduced) {
        return {.insertion = NotchTransitionModifier::transparent(),
            .insertionAnimation = animations.contentShow,
            .removal = NotchTransitionModifier::transparent(),
            .removalAnimation = animations.contentShow};
    }
    if (isExpandedPresentation) {
        return {.insertion = NotchTransitionModifier::expandedContentInsertion(),
            .insertionAnimation = animations.expandLiveActivityContentTransition,
            .insertionDelay = 0.07,
            .removal = NotchTransitionModifier::notchExpandedRemoval(notchHeight, baseHeight),
            .removalAnimation = animations.closeLiveActivityContentTransition};
    }
    // Both sides share this one modifier, so compact content leaves by the shape it came in with.
    const NotchTransitionModifier compact = NotchTransitionModifier::notchCompact(notchHeight, baseHeight);
    return {.insertion = compact,
        .insertionAnimation = animations.closeLiveActivityContentTransition,
        .removal = compact,
        .removalAnimation = animations.openContentTransition};
}

} // namespace larkspire
