#pragma once

// The keyboard of the X display Qt uses, read with libxkbcommon: a key
// event's native scan code is its X keycode (X11KeyPositions gives its
// position), and a position's character comes from the server's keymap as it
// is at that moment, in the group now in use and without modifiers, so a
// change of layout shows at once. Without an xcb display no key has either.

#include "Platform/KeyboardLayout.h"

#include <memory>

struct xkb_context;

namespace larkspire {

class XkbKeyboardLayout final : public KeyboardLayout {
public:
    XkbKeyboardLayout();
    ~XkbKeyboardLayout() override;

    std::optional<quint32> keyCode(quint32 nativeScanCode) const override;
    std::optional<QString> character(quint32 keyCode) const override;

private:
    struct ContextDeleter {
        void operator()(xkb_context* context) const;
    };
    // Null without an xcb display that speaks XKB.
    std::unique_ptr<xkb_context, ContextDeleter> context_;
};

} // namespace larkspire
