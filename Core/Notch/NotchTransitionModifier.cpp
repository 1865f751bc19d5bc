/*
 * Supplies the start or end states of content transitions: blurred, shifted and scaled for notch
 * and expanded content, or merely transparent. The two squeezed variants move the content up in
 * proportion to how far the notch exceeds its bare height.
 */
#include "Core/Notch/NotchTransitionModifier.h"

#include <algorithm>

namespace larkspire {

namespace {

NotchTransitionModifier squeezed(double scaleX, double offsetY, bool anchorsTop)
{
    return {.blur = 20, .opacity = 0, .offsetY = offsetY, .scaleX = scaleX, .scaleY = 0.2, .anchorsTop = anchorsTop};
}

double heightOverBase(double notchHeight, double baseHeight)
{
    // A notch at or below its bare height gives 0, so the content is not shifted.
    return std::max(notchHeight - baseHeight, 0.0);
}

} // namespace

// With height 118 over a base of 38 the offset is -10, against -40 for the compact variant.
NotchTransitionModifier NotchTransitionModifier::notchExpandedRemoval(double notchHeight, double baseHeight)
{
    return squeezed(0.4, -0.125 * heightOverBase(notchHeight, baseHeight), true);
}

NotchTransitionModifier NotchTransitionModifier::notchCompact(double notchHeight, double baseHeight)
{
    return squeezed(0.4, -0.5 * heightOverBase(notchHeight, baseHeight), false);
}

NotchTransitionModifier NotchTransitionModifier::expandedContentInsertion()
{
    return {.blur = 8, .opacity = 0, .offsetY = -8, .scaleX = 0.97, .scaleY = 0.97, .anchorsTop = true};
}

NotchTransitionModifier NotchTransitionModifier::transparent()
{
    return {.opacity = 0};
}

} // namespace larkspire
