/*
 * Tests a combination against the other actions, then the reserved commands, then the system's
 * set, and returns the first match, so the order decides which reason the user reads.
 */
#include "ShortcutValidator.h"

namespace larkspire::ShortcutValidator {

const QStringList& reservedCommandCharacters()
{
    static const QStringList characters {QStringLiteral("Q"), QStringLiteral("W"), QStringLiteral("C"),
        QStringLiteral("V"), QStringLiteral("X"), QStringLiteral("Z"), QStringLiteral("A"), QStringLiteral("S"),
        QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("O"),
        QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("`"), QStringLiteral(",")};
    return characters;
}

const QList<quint32>& reservedCommandKeyCodes()
{
    // The first seventeen run parallel to the characters above (12 with Q, 6 with Z, 43 with the
    // comma) and have to change with them.
    static const QList<quint32> keyCodes {12, 13, 8, 9, 7, 6, 0, 1, 4, 46, 45, 17, 31, 35, 3, 50, 43, 48, 49};
    return keyCodes;
}

QSet<HotKey> enabledSystemHotKeys()
{
    return {};
}

std::optional<ShortcutConflict> conflict(const HotKey& hotKey, ShortcutAction assigningTo,
    const QHash<ShortcutAction, HotKey>& shortcuts, const KeyboardLayout& layout)
{
    const QSet<HotKey> system = enabledSystemHotKeys();
    for (const ShortcutAction action : allCases<ShortcutAction>()) {
        const auto found = shortcuts.constFind(action);
        // The action's own combination does not count, so typing it again passes this test.
        if (action != assigningTo && found != shortcuts.constEnd() && *found == hotKey) {
            return ShortcutConflict {ShortcutConflict::Kind::usedBy, action};
        }
    }
    // Upper case, to match the letters in the list.
    const QString name = HotKey::keyName(hotKey.keyCode, layout).toUpper();
    const ShortcutConflict reserved {ShortcutConflict::Kind::reserved};
    if (hotKey.modifiers == (HotKey::controlKey | HotKey::shiftKey)
        && (hotKey.keyCode == 6 || hotKey.keyCode == 48 || name == u"Z")) {
        return reserved;
    }
    // Modifiers are compared whole: Control with code 8 is refused, while Control and Alt with
    // code 8 passes this test.
    if (hotKey.modifiers == HotKey::controlKey
        && (reservedCommandKeyCodes().contains(hotKey.keyCode) || reservedCommandCharacters().contains(name))) {
        return reserved;
    }
    if (system.contains(hotKey)) {
        return ShortcutConflict {ShortcutConflict::Kind::system};
    }
    return std::nullopt;
}

} // namespace larkspire::ShortcutValidator
