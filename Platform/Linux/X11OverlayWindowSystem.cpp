#include "Platform/Linux/X11OverlayWindowSystem.h"

#include "Core/Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcOverlay, "com.larkspire.app", "OverlayWindowSystem")

void X11OverlayWindowSystem::prepareOverlay(QWindow& window)
{
    const Qt::WindowFlags wanted = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
        | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint;
    if ((window.flags() & wanted) != wanted) {
        window.setFlags(window.flags() | wanted);
    }
    window.create();
    stackingGuard_.keepAbove(window);
}

void X11OverlayWindowSystem::raise(QWindow& window)
{
    window.raise();
}

void X11OverlayWindowSystem::setInputRegion(QWindow& window, const QRegion& region)
{
    Display* display = X11Connection::qtDisplay();
    if (display == nullptr) {
        return;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(display, &eventBase, &errorBase) == 0) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            qCWarning(lcOverlay) << "the X server has no XFixes: overlay windows take all clicks in their area";
        }
        return;
    }
    const qreal ratio = window.devicePixelRatio();
    std::vector<XRectangle> rectangles;
    for (const QRect& rect : region) {
        const auto left = static_cast<int>(std::floor(rect.x() * ratio));
        const auto top = static_cast<int>(std::floor(rect.y() * ratio));
        const auto right = static_cast<int>(std::ceil((rect.x() + rect.width()) * ratio));
        const auto bottom = static_cast<int>(std::ceil((rect.y() + rect.height()) * ratio));
        rectangles.push_back(
            {static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(std::max(0, right - left)),
                static_cast<unsigned short>(std::max(0, bottom - top))});
    }
    const XserverRegion shape = XFixesCreateRegion(display, rectangles.data(), static_cast<int>(rectangles.size()));
    XFixesSetWindowShapeRegion(display, static_cast<Window>(window.winId()), ShapeInput, 0, 0, shape);
    XFixesDestroyRegion(display, shape);
    XFlush(display);
}

} // namespace larkspire
