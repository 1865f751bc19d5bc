/*
 * Maps the window space interface onto overlays: delegating prepares the window through overlays_,
 * whatever level is asked for, and the fullscreen question goes to the probe. The overlay system
 * is held by reference and has to outlive this object.
 */
#include "Platform/Linux/X11SkyLightOperator.h"

#include "Foundation/Logging.h"
#include "Platform/OverlayWindowSystem.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcSkyLight, "larkspire.platform.x11")

X11SkyLightOperator::X11SkyLightOperator(OverlayWindowSystem& overlays) : overlays_(overlays)
{
}

void X11SkyLightOperator::delegateWindow(QWindow& window, SkyLightSpaceLevel)
{
    if (!hasSaidWhatX11Allows_) {
        hasSaidWhatX11Allows_ = true;
        qCInfo(lcSkyLight) << "X11 has no window spaces: overlay windows are unmanaged windows kept above the "
                              "others on every desktop, but never above the screen locker";
    }
    overlays_.prepareOverlay(window);
}

bool X11SkyLightOperator::isFullscreenSpaceActive(const QScreen& screen) const
{
    return fullscreenProbe_.isFullscreenActive(screen);
}

} // namespace larkspire
