#pragma once

// The global shortcuts as stored: each action's combination in the storage
// form of HotKey under its key; a missing, empty or malformed text is no
// shortcut. No shortcut key is in the defaults table. Main thread only.

#include "ShortcutAction.h"

#include "Core/Settings/SettingsStoreBase.h"
#include "Platform/HotKey.h"

#include <QHash>

namespace larkspire {

class KeyboardShortcutsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    explicit KeyboardShortcutsStore(UserDefaults& defaults);

    // Read afresh from the user defaults.
    QHash<ShortcutAction, HotKey> shortcuts() const;
    std::optional<HotKey> shortcut(ShortcutAction action) const;
};

} // namespace larkspire
