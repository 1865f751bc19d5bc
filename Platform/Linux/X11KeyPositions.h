#pragma once

// The keys of global shortcuts by position (HotKey's key codes) and by X
// keycode. Linux numbers keys as evdev does, and X keycodes are those numbers
// plus 8, whatever the layout.

#include <QtGlobal>

#include <optional>

#include <xcb/xcb.h>

namespace larkspire::X11KeyPositions {

// None for a key Linux keyboards do not have at a fixed place (the ISO section key).
std::optional<xcb_keycode_t> keycode(quint32 keyCode);
std::optional<quint32> keyCode(xcb_keycode_t keycode);

} // namespace larkspire::X11KeyPositions
