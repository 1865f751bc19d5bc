/*
 * Holds the combinations in memory as one published hash and writes each assignment through to the
 * user defaults. The stored texts are read once, at construction; later queries answer from the
 * hash. The methods that take a string serve the settings page and turn a raw value into an action
 * first, with an empty or false answer for an unknown one.
 */
#include "KeyboardShortcutsStore.h"

#include "Platform/UserDefaults.h"

namespace larkspire {

KeyboardShortcutsStore::KeyboardShortcutsStore(UserDefaults& defaults, const KeyboardLayout& layout)
    : SettingsStoreBase(defaults), shortcuts(load(defaults), [this] { Q_EMIT changed(); }), layout_(layout)
{
}

// Static, since the constructor calls it while the members are still being built.
QHash<ShortcutAction, HotKey> KeyboardShortcutsStore::load(const UserDefaults& defaults)
{
    QHash<ShortcutAction, HotKey> found;
    for (const ShortcutAction action : allCases<ShortcutAction>()) {
        const QVariant stored = defaults.storedValue(storageKey(action));
        // A value of another type, such as a number, is skipped and not converted to text.
        if (stored.typeId() != QMetaType::QString) {
            continue;
        }
        if (const std::optional<HotKey> hotKey = HotKey::fromStorageValue(stored.toString())) {
            found.insert(action, *hotKey);
        }
    }
    return found;
}

std::optional<HotKey> KeyboardShortcutsStore::shortcut(ShortcutAction action) const
{
    const auto found = shortcuts.value().constFind(action);
    return found != shortcuts.value().constEnd() ? std::optional<HotKey>(*found) : std::nullopt;
}

void KeyboardShortcutsStore::set(const std::optional<HotKey>& hotKey, ShortcutAction action)
{
    announceChange();
    // The hash is copied, changed and published whole. Subscribers hear of it before the text is
    // written below, so they should read the hash and not the defaults.
    QHash<ShortcutAction, HotKey> changed = shortcuts.value();
    if (hotKey) {
        changed.insert(action, *hotKey);
    } else {
        changed.remove(action);
    }
    shortcuts.set(std::move(changed));
    defaults().setValue(storageKey(action), hotKey ? hotKey->storageValue() : QString());
}

std::optional<ShortcutConflict> KeyboardShortcutsStore::conflict(const HotKey& hotKey, ShortcutAction assigningTo) const
{
    return ShortcutValidator::conflict(hotKey, assigningTo, shortcuts.value(), layout_);
}

void KeyboardShortcutsStore::reset()
{
    // Going through set keeps the hash and the stored texts in step.
    for (const ShortcutAction action : allCases<ShortcutAction>()) {
        set(std::nullopt, action);
    }
}

QStringList KeyboardShortcutsStore::actions(const QString& group) const
{
    QStringList names;
    for (const ShortcutAction action : allCases<ShortcutAction>()) {
        // The parameter hides the free function of the same name, hence the qualified call. An
        // unknown group matches nothing and gives an empty list.
        if (rawValue(larkspire::group(action)) == group) {
            names.append(rawValue(action));
        }
    }
    return names;
}

QString KeyboardShortcutsStore::displayText(const QString& action) const
{
    const std::optional<ShortcutAction> found = fromRawValue<ShortcutAction>(action);
    const std::optional<HotKey> hotKey = found ? shortcut(*found) : std::nullopt;
    return hotKey ? hotKey->displayText(layout_) : QString();
}

bool KeyboardShortcutsStore::isUnavailable(const QString& action) const
{
    const std::optional<ShortcutAction> found = fromRawValue<ShortcutAction>(action);
    return found && unavailable.value().contains(*found);
}

} // namespace larkspire
