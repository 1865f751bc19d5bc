#pragma once

// The colours a level gives the HUD: green at 0 through yellow to red at 100,
// and the notch outline drawn while the HUD shows.

#include <QColor>

namespace larkspire::HudLevelStyling {

// Hue 0.33 − 0.33 × level/100 (level clamped to 0...100), saturation 0.86, brightness 0.98.
QColor levelColor(int level);
// The level colour at opacity 0.3 when enabled and the level is at least 1; white at 0.2 otherwise.
QColor strokeTint(int level, bool isEnabled);

} // namespace larkspire::HudLevelStyling
