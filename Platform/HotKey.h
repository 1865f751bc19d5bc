#pragma once

// One key combination of a global shortcut: the key by its position code
// (0 is the key that types A on the ANSI layout, 49 is Space) and the
// modifier mask (Command 0x100, Shift 0x200, Option 0x800, Control 0x1000).
// Stored as text: the key code in decimal, ":", the mask in decimal
// (Command-Shift-K is "40:768").

#include <QString>
#include <QtGlobal>

#include <optional>

namespace larkspire {

struct HotKey {
    static constexpr quint32 commandKey = 0x100;
    static constexpr quint32 shiftKey = 0x200;
    static constexpr quint32 optionKey = 0x800;
    static constexpr quint32 controlKey = 0x1000;

    quint32 keyCode = 0;
    quint32 modifiers = 0;

    bool operator==(const HotKey&) const = default;

    // None unless the text is exactly two decimal numbers of 32 bits joined by one ":".
    static std::optional<HotKey> fromStorageValue(const QString& text);
    QString storageValue() const;
};

} // namespace larkspire
