#include "Platform/Linux/X11OverlayWindowSystem.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowActivator.h"
#include "Platform/Linux/X11WindowProperty.h"

#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcOverlay, "larkspire.platform.x11")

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

std::optional<OverlayWindowSystem::WindowId> X11OverlayWindowSystem::activeWindow() const
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto active = X11WindowProperty::read(
        connection, X11Connection::rootWindow(), X11Connection::atom("_NET_ACTIVE_WINDOW"), 1);
    const std::optional<xcb_window_t> window = active ? active->singleWindow() : std::nullopt;
    if (!window || *window == 0) {
        return std::nullopt;
    }
    return *window;
}

bool X11OverlayWindowSystem::windowExists(WindowId window) const
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_get_window_attributes_cookie_t cookie
        = xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window));
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(connection, cookie, &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

void X11OverlayWindowSystem::activateWindow(WindowId window)
{
    X11WindowActivator::activateWindow(static_cast<xcb_window_t>(window));
}

void X11OverlayWindowSystem::takeKeyboardFocus(QWindow& window)
{
    // QWindow::requestActivate() refuses windows that do not accept focus, and
    // the window manager never focuses an unmanaged one: set the focus directly.
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return;
    }
    xcb_set_input_focus(
        connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void X11OverlayWindowSystem::giveUpKeyboardFocus(QWindow&)
{
    // Focus follows the pointer until the window manager or a click focuses a window again.
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace larkspire
