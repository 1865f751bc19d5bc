/*
 * Decides whether the active window fills a screen by asking the X server in steps: active window,
 * its state list, then its rectangle in root coordinates. Any missing answer ends in false. The
 * final decision is a static function without X calls, so it can be checked with plain values.
 */
#include "Platform/Linux/EwmhFullscreenProbe.h"

#include "Platform/Linux/X11Connection.h"

#include <QScreen>

#include <cmath>
#include <cstdlib>

namespace larkspire {

bool EwmhFullscreenProbe::isFullscreenActive(const QScreen& screen) const
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    const xcb_window_t root = X11Connection::rootWindow();
    if (connection == nullptr || root == 0) {
        return false;
    }
    const auto active = X11WindowProperty::read(connection, root, X11Connection::atom("_NET_ACTIVE_WINDOW"), 1);
    const std::optional<xcb_window_t> window = active ? active->singleWindow() : std::nullopt;
    if (!window) {
        return false;
    }
    const auto state = X11WindowProperty::read(connection, *window, X11Connection::atom("_NET_WM_STATE"));
    const std::optional<QRect> nativeRect = rootRectOf(connection, *window);
    if (!nativeRect) {
        return false;
    }
    // A ratio that is not positive falls back to 1, which avoids dividing by zero. At ratio 2, a
    // native size of 3840 by 2160 becomes 1920 by 1080.
    const qreal ratio = screen.devicePixelRatio() > 0 ? screen.devicePixelRatio() : 1.0;
    const QRect logicalRect(static_cast<int>(std::lround(nativeRect->x() / ratio)),
        static_cast<int>(std::lround(nativeRect->y() / ratio)),
        static_cast<int>(std::lround(nativeRect->width() / ratio)),
        static_cast<int>(std::lround(nativeRect->height() / ratio)));
    return isFullscreenOn(state, X11Connection::atom("_NET_WM_STATE_FULLSCREEN"), logicalRect, screen.geometry());
}

bool EwmhFullscreenProbe::isFullscreenOn(const std::optional<X11WindowProperty>& state, xcb_atom_t fullscreenAtom,
    const QRect& windowRect, const QRect& screenRect)
{
    if (!state || !state->containsAtom(fullscreenAtom) || windowRect.isEmpty()) {
        return false;
    }
    // The centre assigns a window to one screen even if its edges touch another. With a screen
    // 1920 wide at x 0, a window of that size at x 1920 has its centre at x 2879 and does not
    // count.
    return screenRect.contains(windowRect.center());
}

std::optional<QRect> EwmhFullscreenProbe::rootRectOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error);
    // XCB replies and errors are allocated with malloc and belong to the caller; free accepts the
    // null left by a successful call.
    std::free(error);
    if (geometry == nullptr) {
        return std::nullopt;
    }
    const QSize size(geometry->width, geometry->height);
    // The root is copied out because the reply is freed before the translation needs it.
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    // Without this reset, the error freed above could be freed a second time if the next call left
    // the pointer as it was.
    error = nullptr;
    // The geometry reply gives a position relative to the parent, often a window manager's frame,
    // so the window's own origin is translated to the root instead.
    xcb_translate_coordinates_reply_t* translated = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), &error);
    std::free(error);
    if (translated == nullptr) {
        return std::nullopt;
    }
    const QRect rect(QPoint(translated->dst_x, translated->dst_y), size);
    std::free(translated);
    return rect;
}

} // namespace larkspire
