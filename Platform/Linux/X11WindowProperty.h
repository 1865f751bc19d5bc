#pragma once

// One window property as the X server returned it, with checked readers: a
// property of the wrong type or format answers "nothing", never garbage.

#include <QByteArray>

#include <xcb/xcb.h>

#include <optional>
#include <vector>

namespace larkspire {

struct X11WindowProperty {
    xcb_atom_t type = 0;
    int format = 0;
    // The items of a format-32 property.
    std::vector<uint32_t> items;
    // The bytes of a format-8 property.
    QByteArray bytes;

    // Reads up to `maxItems` 32-bit items (or 4 × that many bytes); none when the
    // window or the property does not exist.
    static std::optional<X11WindowProperty> read(
        xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, uint32_t maxItems = 1024);

    // The one window of a WINDOW property (such as _NET_ACTIVE_WINDOW).
    std::optional<xcb_window_t> singleWindow() const;
    // True when this is an ATOM list (type ATOM, format 32) holding `atom`.
    bool containsAtom(xcb_atom_t atom) const;
};

} // namespace larkspire
