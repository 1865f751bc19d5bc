#include "KeyboardShortcutsStore.h"

#include "Platform/UserDefaults.h"

namespace larkspire {

KeyboardShortcutsStore::KeyboardShortcutsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

std::optional<HotKey> KeyboardShortcutsStore::shortcut(ShortcutAction action) const
{
    const QVariant stored = defaults().storedValue(storageKey(action));
    return stored.typeId() == QMetaType::QString ? HotKey::fromStorageValue(stored.toString()) : std::nullopt;
}

QHash<ShortcutAction, HotKey> KeyboardShortcutsStore::shortcuts() const
{
    QHash<ShortcutAction, HotKey> found;
    for (const ShortcutAction action : allCases<ShortcutAction>()) {
        if (const std::optional<HotKey> hotKey = shortcut(action)) {
            found.insert(action, *hotKey);
        }
    }
    return found;
}

} // namespace larkspire
