/*
 * Gives the pill form its default geometry: sizes come from the same object's notch content
 * interface, corner radii from the base height alone.
 */
#include "Core/Notch/DynamicIslandCustomizable.h"

#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

const NotchContentProtocol* DynamicIslandCustomizable::content() const
{
    // Casts sideways within the complete object, so the result is null when its concrete type
    // lacks the other interface.
    return dynamic_cast<const NotchContentProtocol*>(this);
}

QSizeF DynamicIslandCustomizable::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    const NotchContentProtocol* item = content();
    return item ? item->size(baseWidth, baseHeight) : QSizeF();
}

QSizeF DynamicIslandCustomizable::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    const NotchContentProtocol* item = content();
    return item ? item->expandedSize(baseWidth, baseHeight) : QSizeF();
}

double DynamicIslandCustomizable::dynamicIslandCornerRadius(double baseHeight) const
{
    return baseHeight * 0.5;
}

double DynamicIslandCustomizable::expandedDynamicIslandCornerRadius(double baseHeight) const
{
    // A base height of 40 gives 8 here and 20 in the unexpanded form.
    return baseHeight * 0.2;
}

} // namespace larkspire
