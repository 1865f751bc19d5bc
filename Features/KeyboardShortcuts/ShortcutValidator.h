#pragma once

// Why a combination cannot become an action's shortcut. Another action's
// combination is taken first; then the desktop's common commands are kept for
// the programs in front: Control with the keys of quit, close, copy, paste,
// cut, undo, select all, save, hide, minimise, new, new tab, open, print,
// find, the grave accent and the comma, or with Tab or Space, and
// Control-Shift with Z (redo) or Tab. A reserved letter is refused both on
// its ANSI key and on whichever key the current layout types it with. The
// desktop publishes no list of its own shortcuts: one it holds is found when
// the combination is registered.

#include "ShortcutAction.h"

#include "Platform/HotKey.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace larkspire {

class KeyboardLayout;

struct ShortcutConflict {
    enum class Kind { usedBy, system, reserved };

    Kind kind;
    // The action that has the combination (usedBy only).
    ShortcutAction action = ShortcutAction::openNotch;

    bool operator==(const ShortcutConflict&) const = default;
};

namespace ShortcutValidator {

// The key names refused with Control alone, in the order above.
const QStringList& reservedCommandCharacters();
// The same keys at their ANSI positions, then Tab and Space.
const QList<quint32>& reservedCommandKeyCodes();
// The desktop's enabled shortcuts; Linux lists none.
QSet<HotKey> enabledSystemHotKeys();
// `shortcuts` are the actions' combinations now.
std::optional<ShortcutConflict> conflict(const HotKey& hotKey, ShortcutAction assigningTo,
    const QHash<ShortcutAction, HotKey>& shortcuts, const KeyboardLayout& layout);

} // namespace ShortcutValidator

} // namespace larkspire
