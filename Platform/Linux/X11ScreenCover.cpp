/*
 * Walks the root's children from the top down to the overlay and asks the server about each
 * foreign window until one covers the screen. The answer holds for the moment of asking, as
 * windows can move or vanish between requests.
 */
#include "Platform/Linux/X11ScreenCover.h"

#include <xcb/xcb.h>

#include <cstdlib>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>

namespace larkspire {

namespace {

// A window gone meanwhile answers with an error, which covers nothing.
bool coversScreen(xcb_connection_t* connection, xcb_window_t window, const QRect& screen)
{
    // Both requests go out before either reply is awaited, so a window costs one round trip
    // instead of two.
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(connection, window);
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, window);
    xcb_generic_error_t* attributesError = nullptr;
    xcb_generic_error_t* geometryError = nullptr;
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection, attributesCookie, &attributesError);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryCookie, &geometryError);
    // Managed windows fail the override-redirect test. On a 1920x1080 screen at (0, 0), a window
    // of exactly that size covers it, one of 1920x1050 does not.
    const bool covers = attributes != nullptr && geometry != nullptr && attributes->override_redirect != 0
        && attributes->map_state == XCB_MAP_STATE_VIEWABLE
        && QRect(geometry->x, geometry->y, geometry->width, geometry->height).contains(screen);
    std::free(attributes);
    std::free(geometry);
    std::free(attributesError);
    std::free(geometryError);
    return covers;
}

} // namespace

bool X11ScreenCover::isAbove(
    _XDisplay* display, const QList<WindowId>& stack, WindowId overlay, const QRect& screen, const QList<WindowId>& own)
{
    xcb_connection_t* connection = XGetXCBConnection(display);
    const qsizetype overlayIndex = stack.indexOf(overlay);
    // With five windows and the overlay at index 2, this looks at 4 and then 3. An overlay missing
    // from the stack has index -1, so every window is looked at.
    for (qsizetype index = stack.size() - 1; index > overlayIndex; --index) {
        if (!own.contains(stack[index]) && coversScreen(connection, static_cast<xcb_window_t>(stack[index]), screen)) {
            return true;
        }
    }
    return false;
}

} // namespace larkspire
