#pragma once

// What the keyboard has to say about a key of a global shortcut: which key
// position a key event came from, and which character the current layout
// types on a position. Positions are the layout-independent codes of HotKey
// (0 is the key that types A on the ANSI layout). Main thread only.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace larkspire {

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The position of the key a key event reports by this native scan code; none for a key without one.
    virtual std::optional<quint32> keyCode(quint32 nativeScanCode) const = 0;
    // What the layout types on the key now, in its current group and without
    // modifiers; none when it types nothing visible or the key is unknown.
    virtual std::optional<QString> character(quint32 keyCode) const = 0;

protected:
    KeyboardLayout() = default;
    KeyboardLayout(const KeyboardLayout&) = default;
    KeyboardLayout& operator=(const KeyboardLayout&) = default;
};

} // namespace larkspire
