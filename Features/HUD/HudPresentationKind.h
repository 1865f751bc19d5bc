#pragma once

// Which of the two HUDs is shown, and the symbol of its icon for a level.

#include <QString>

namespace larkspire {

enum class HudPresentationKind { brightness, volume };

// "speaker.slash.fill" up to 0, "speaker.fill" to 19, "speaker.wave.1.fill" to
// 49, "speaker.wave.2.fill" to 69, "speaker.wave.3.fill" above; "sun.min.fill"
// below 50 and "sun.max.fill" from 50.
QString hudSymbolName(HudPresentationKind kind, int level);

} // namespace larkspire
