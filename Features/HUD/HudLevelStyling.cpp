/*
 * Turns a level into the HUD's colours.
 */
#include "HudLevelStyling.h"

#include <algorithm>

namespace larkspire::HudLevelStyling {

QColor levelColor(int level)
{
    const double clamped = std::clamp(level, 0, 100);
    // Level 50 gives -0.5 * 0.33 + 0.33 = 0.165, a yellow; the clamp keeps the hue within
    // 0...0.33.
    return QColor::fromHsvF(float(clamped / -100.0 * 0.33 + 0.33), 0.86f, 0.98f, 1.0f);
}

QColor strokeTint(int level, bool isEnabled)
{
    if (isEnabled && level >= 1) {
        QColor tint = levelColor(level);
        tint.setAlphaF(0.3f);
        return tint;
    }
    return QColor::fromRgbF(1, 1, 1, 0.2f);
}

} // namespace larkspire::HudLevelStyling
