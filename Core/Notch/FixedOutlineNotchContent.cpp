/*
 * Answers each size query by adding one stored growth to the base, so the margins stay fixed while
 * the base varies. Nothing is clamped: a base of 200 × 32 with a collapsed growth of {96, 0} gives
 * 296 × 32, and a negative growth shrinks the outline.
 */
#include "Core/Notch/FixedOutlineNotchContent.h"

namespace larkspire {

namespace {

QSizeF grown(double baseWidth, double baseHeight, const QSizeF& growth)
{
    return {baseWidth + growth.width(), baseHeight + growth.height()};
}

} // namespace

QSizeF FixedOutlineNotchContent::size(double baseWidth, double baseHeight) const
{
    return grown(baseWidth, baseHeight, outline_.collapsed);
}

QSizeF FixedOutlineNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    return grown(baseWidth, baseHeight, outline_.expanded);
}

// The base radius is ignored, so the expanded corners do not scale with the notch as the inherited
// default does.
NotchCornerRadii FixedOutlineNotchContent::expandedCornerRadius(double) const
{
    return outline_.expandedCornerRadius;
}

QSizeF FixedOutlineNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return grown(baseWidth, baseHeight, outline_.pill);
}

QSizeF FixedOutlineNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return grown(baseWidth, baseHeight, outline_.expandedPill);
}

} // namespace larkspire
