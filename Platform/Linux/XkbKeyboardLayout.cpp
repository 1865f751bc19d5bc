/*
 * Translates between X keycodes, key positions and characters. The constructor sets up XKB on Qt's
 * connection and makes the context, the one thing kept between calls; character() gives nothing
 * without it, while keyCode() does not consult it. Each character() call fetches the keymap and
 * state from the server again.
 */
#include "Platform/Linux/XkbKeyboardLayout.h"

#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11KeyPositions.h"

#include <array>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace larkspire {
namespace {

struct KeymapDeleter {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct StateDeleter {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

} // namespace

void XkbKeyboardLayout::ContextDeleter::operator()(xkb_context* context) const
{
    xkb_context_unref(context);
}

XkbKeyboardLayout::XkbKeyboardLayout()
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    // The extension must be set up on the connection before the other xkb_x11 calls can work; 0
    // means that failed, and the context stays null.
    if (connection != nullptr
        && xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
               XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)
            != 0) {
        context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    }
}

XkbKeyboardLayout::~XkbKeyboardLayout() = default;

std::optional<quint32> XkbKeyboardLayout::keyCode(quint32 nativeScanCode) const
{
    // X keycodes fit in one byte; without this check the cast would wrap, turning 294 into 38, a
    // different key.
    if (nativeScanCode > 255) {
        return std::nullopt;
    }
    return X11KeyPositions::keyCode(static_cast<xcb_keycode_t>(nativeScanCode));
}

std::optional<QString> XkbKeyboardLayout::character(quint32 keyCode) const
{
    const std::optional<xcb_keycode_t> keycode = X11KeyPositions::keycode(keyCode);
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (!keycode || !context_ || connection == nullptr) {
        return std::nullopt;
    }
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) {
        return std::nullopt;
    }
    const std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_x11_keymap_new_from_device(context_.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return std::nullopt;
    }
    const std::unique_ptr<xkb_state, StateDeleter> current(
        xkb_x11_state_new_from_device(keymap.get(), connection, device));
    // Two states: the current one only tells the group, and this fresh one gives the character, so
    // a held Shift or an active Caps Lock has no effect.
    const std::unique_ptr<xkb_state, StateDeleter> unmodified(xkb_state_new(keymap.get()));
    if (!current || !unmodified) {
        return std::nullopt;
    }
    // The group in use, with no modifier held.
    const xkb_layout_index_t group = xkb_state_serialize_layout(current.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    // The three zeros after the state clear the modifiers; the group goes in last, as the locked
    // layout.
    xkb_state_update_mask(unmodified.get(), 0, 0, 0, 0, 0, group);
    std::array<char, 16> buffer {};
    const int length = xkb_state_key_get_utf8(unmodified.get(), *keycode, buffer.data(), buffer.size());
    // The length excludes the closing NUL, so 15 bytes fit, while 16 or more mean the text was cut
    // off.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(buffer.data(), length);
    // Keys that give only white space, such as Space or Tab, count as having no character.
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace larkspire
