/*
 * Picks the icon for a level through rising thresholds. The order of the tests matters, since each
 * relies on the lower levels having returned already.
 */
#include "HudPresentationKind.h"

namespace larkspire {

QString hudSymbolName(HudPresentationKind kind, int level)
{
    if (kind == HudPresentationKind::brightness) {
        return level < 50 ? QStringLiteral("sun.min.fill") : QStringLiteral("sun.max.fill");
    }
    // A muted output is reported as level 0, so it gets the slashed speaker too.
    if (level <= 0) {
        return QStringLiteral("speaker.slash.fill");
    }
    if (level < 20) {
        return QStringLiteral("speaker.fill");
    }
    if (level < 50) {
        return QStringLiteral("speaker.wave.1.fill");
    }
    if (level < 70) {
        return QStringLiteral("speaker.wave.2.fill");
    }
    return QStringLiteral("speaker.wave.3.fill");
}

} // namespace larkspire
