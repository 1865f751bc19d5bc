#pragma once

// A keyboard layout the test writes: key events report X keycodes (as on
// Linux), and each key types what `characters` gives it (nothing otherwise).

#include "Platform/KeyboardLayout.h"
#include "Platform/Linux/X11KeyPositions.h"

#include <QHash>

namespace larkspire::testing {

class FixedKeyboardLayout final : public KeyboardLayout {
public:
    std::optional<quint32> keyCode(quint32 nativeScanCode) const override
    {
        return nativeScanCode <= 255 ? X11KeyPositions::keyCode(static_cast<xcb_keycode_t>(nativeScanCode))
                                     : std::nullopt;
    }
    std::optional<QString> character(quint32 keyCode) const override
    {
        const auto found = characters.constFind(keyCode);
        return found != characters.constEnd() ? std::optional<QString>(*found) : std::nullopt;
    }
    // The X keycode of a key position, for building key events.
    static quint32 scanCode(quint32 keyCode) { return X11KeyPositions::keycode(keyCode).value_or(0); }

    QHash<quint32, QString> characters {{0, QStringLiteral("a")}, {6, QStringLiteral("z")}, {9, QStringLiteral("v")},
        {12, QStringLiteral("q")}, {16, QStringLiteral("y")}, {40, QStringLiteral("k")}};
};

} // namespace larkspire::testing
