#pragma once

// The platform services of the desktop the program runs on: the X11 ones on an
// X11 display (XWayland included), the inactive twins anywhere else.

#include "Platform/ApplicationActivator.h"
#include "Platform/DragPasteboard.h"
#include "Platform/GlobalPointerEventSource.h"
#include "Platform/OverlayWindowSystem.h"
#include "Platform/SkyLightOperator.h"
#include "Platform/WorkspaceContextMonitor.h"

#include <memory>

namespace larkspire {

class DesktopPlatform {
public:
    static bool isX11();

    static std::unique_ptr<OverlayWindowSystem> makeOverlayWindowSystem();
    static std::unique_ptr<SkyLightOperator> makeSkyLightOperator(OverlayWindowSystem& overlays);
    static std::unique_ptr<GlobalPointerEventSource> makePointerEventSource();
    static std::unique_ptr<DragPasteboard> makeDragPasteboard();
    static std::unique_ptr<ApplicationActivator> makeApplicationActivator();
    static std::unique_ptr<WorkspaceContextMonitor> makeWorkspaceContextMonitor();
};

} // namespace larkspire
