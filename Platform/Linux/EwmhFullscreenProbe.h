#pragma once

// Whether the active window on a screen is fullscreen, from the EWMH properties
// the window manager keeps: _NET_ACTIVE_WINDOW on the root and the active
// window's _NET_WM_STATE. Without an EWMH window manager nothing is fullscreen.

#include "Platform/Linux/X11WindowProperty.h"

#include <QRect>

#include <optional>

class QScreen;

namespace larkspire {

class EwmhFullscreenProbe {
public:
    bool isFullscreenActive(const QScreen& screen) const;

    // The decision once the properties are read: a well-formed state list holding
    // the fullscreen atom, of a window whose centre lies on the screen. Rectangles
    // in the same (logical) coordinates.
    static bool isFullscreenOn(const std::optional<X11WindowProperty>& state, xcb_atom_t fullscreenAtom,
        const QRect& windowRect, const QRect& screenRect);

private:
    static std::optional<QRect> rootRectOf(xcb_connection_t* connection, xcb_window_t window);
};

} // namespace larkspire
