#pragma once

// Lifts overlay windows into their window space and tells whether a screen is
// showing a fullscreen window, which the notch hides over.

#include "Platform/SkyLightSpaceLevel.h"

class QScreen;
class QWindow;

namespace larkspire {

class SkyLightOperator {
public:
    virtual ~SkyLightOperator() = default;

    // Moves `window` into the space of `level`; does what the desktop allows.
    virtual void delegateWindow(QWindow& window, SkyLightSpaceLevel level) = 0;
    // True when the front window on `screen` is fullscreen.
    virtual bool isFullscreenSpaceActive(const QScreen& screen) const = 0;
};

} // namespace larkspire
