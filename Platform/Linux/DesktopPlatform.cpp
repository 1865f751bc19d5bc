/*
 * Chooses between X11 services and their inactive twins. Each factory that needs a display asks
 * isX11() at the time of the call and hands ownership to the caller, so callers hold an interface
 * and need no null check. No choice is cached here.
 */
#include "Platform/Linux/DesktopPlatform.h"

#include "Platform/InactiveDragPasteboard.h"
#include "Platform/InactiveGlobalPointerEventSource.h"
#include "Platform/InactiveOverlayWindowSystem.h"
#include "Platform/InactiveSkyLightOperator.h"
#include "Platform/InactiveWorkspaceContextMonitor.h"
#include "Platform/Linux/DesktopApplicationActivator.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11DragPasteboard.h"
#include "Platform/Linux/X11OverlayWindowSystem.h"
#include "Platform/Linux/X11RawPointerEventSource.h"
#include "Platform/Linux/X11SkyLightOperator.h"
#include "Platform/Linux/X11WorkspaceContextMonitor.h"

namespace larkspire {

bool DesktopPlatform::isX11()
{
    // The test is whether Qt itself has an X11 connection, not whether an X server can be reached;
    // a Wayland session with Qt on its Wayland plugin therefore counts as not X11.
    return X11Connection::qtConnection() != nullptr;
}

std::unique_ptr<OverlayWindowSystem> DesktopPlatform::makeOverlayWindowSystem()
{
    if (isX11()) {
        return std::make_unique<X11OverlayWindowSystem>();
    }
    return std::make_unique<InactiveOverlayWindowSystem>();
}

// The overlay system is passed on only to the X11 operator. Both factories use the same test, so
// on an unchanged display an X11 operator is paired with an X11 overlay system.
std::unique_ptr<SkyLightOperator> DesktopPlatform::makeSkyLightOperator(OverlayWindowSystem& overlays)
{
    if (isX11()) {
        return std::make_unique<X11SkyLightOperator>(overlays);
    }
    return std::make_unique<InactiveSkyLightOperator>();
}

std::unique_ptr<GlobalPointerEventSource> DesktopPlatform::makePointerEventSource()
{
    if (isX11()) {
        return std::make_unique<X11RawPointerEventSource>();
    }
    return std::make_unique<InactiveGlobalPointerEventSource>();
}

std::unique_ptr<DragPasteboard> DesktopPlatform::makeDragPasteboard()
{
    if (isX11()) {
        return std::make_unique<X11DragPasteboard>();
    }
    return std::make_unique<InactiveDragPasteboard>();
}

std::unique_ptr<ApplicationActivator> DesktopPlatform::makeApplicationActivator()
{
    // Starting programs needs no display; only bringing windows forward does,
    // and that part answers false by itself elsewhere.
    return std::make_unique<DesktopApplicationActivator>();
}

std::unique_ptr<WorkspaceContextMonitor> DesktopPlatform::makeWorkspaceContextMonitor()
{
    if (isX11()) {
        return std::make_unique<X11WorkspaceContextMonitor>();
    }
    return std::make_unique<InactiveWorkspaceContextMonitor>();
}

} // namespace larkspire
