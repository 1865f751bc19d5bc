#pragma once

// One key combination of a global shortcut: the key by its position code
// (0 is the key that types A on the ANSI layout, 49 is Space) and the
// modifier mask (Command 0x100, Shift 0x200, Option 0x800, Control 0x1000).
// Command is the Super key and Option the Alt key.
//
// Stored as text: the key code in decimal, ":", the mask in decimal
// (Command-Shift-K is "40:768"). Shown as the modifiers' names, each with a
// "+", in the order Ctrl, Alt, Shift, Super, then the key's name
// ("Shift+Super+K").

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

class QKeyEvent;

namespace larkspire {

class KeyboardLayout;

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

    // The combination of a key press; none for a modifier key, a key without a
    // position, or a key other than F1 to F20 without Command, Option or Control.
    static std::optional<HotKey> fromKeyEvent(const QKeyEvent& event, const KeyboardLayout& layout);
    // Meta is Command, Alt Option; any other modifier is left out.
    static quint32 carbonModifiers(Qt::KeyboardModifiers modifiers);
    // "Ctrl+", "Alt+", "Shift+", "Super+" for the modifiers set, in that order.
    static QString symbols(quint32 modifiers);
    // The key's fixed name, else what the layout types on it upper-cased, else "#" and its code.
    static QString keyName(quint32 keyCode, const KeyboardLayout& layout);
    QString displayText(const KeyboardLayout& layout) const;

    // The modifier keys themselves, which never make a combination.
    static const QSet<quint32>& modifierKeyCodes();
    // F1 to F20, the only keys that need no Command, Option or Control.
    static const QList<quint32>& functionKeyCodes();
    static const QHash<quint32, QString>& specialKeyNames();
};

inline size_t qHash(const HotKey& hotKey, size_t seed = 0)
{
    return qHashMulti(seed, hotKey.keyCode, hotKey.modifiers);
}

} // namespace larkspire
