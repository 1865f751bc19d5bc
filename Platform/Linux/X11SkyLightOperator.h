#pragma once

// Window spaces on X11. X11 has no window spaces above fullscreen windows or the
// lock screen: delegating a window makes it an overlay (above others, on every
// desktop) and says once in the log that this is all X11 allows. Fullscreen comes
// from the EWMH state of the active window.

#include "Platform/Linux/EwmhFullscreenProbe.h"
#include "Platform/SkyLightOperator.h"

namespace larkspire {

class OverlayWindowSystem;

class X11SkyLightOperator final : public SkyLightOperator {
public:
    explicit X11SkyLightOperator(OverlayWindowSystem& overlays);

    void delegateWindow(QWindow& window, SkyLightSpaceLevel level) override;
    bool isFullscreenSpaceActive(const QScreen& screen) const override;

private:
    OverlayWindowSystem& overlays_;
    EwmhFullscreenProbe fullscreenProbe_;
    bool hasSaidWhatX11Allows_ = false;
};

} // namespace larkspire
