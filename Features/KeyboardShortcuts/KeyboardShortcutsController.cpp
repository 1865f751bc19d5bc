#include "KeyboardShortcutsController.h"

namespace larkspire {

KeyboardShortcutsController::KeyboardShortcutsController(
    KeyboardShortcutsStore& store, GlobalHotKeys& hotKeys, std::function<void(ShortcutAction)> perform)
    : store_(store), hotKeys_(hotKeys), perform_(std::move(perform))
{
}

KeyboardShortcutsController::~KeyboardShortcutsController()
{
    stopMonitoring();
}

void KeyboardShortcutsController::startMonitoring()
{
    if (isRunning_) {
        return;
    }
    isRunning_ = true;
    unavailable_.clear();
    const QHash<ShortcutAction, HotKey> shortcuts = store_.shortcuts();
    for (auto it = shortcuts.cbegin(); it != shortcuts.cend(); ++it) {
        const ShortcutAction action = it.key();
        if (!hotKeys_.registerHotKey(it.value(), [this, action] { perform_(action); })) {
            unavailable_.append(action);
        }
    }
}

void KeyboardShortcutsController::stopMonitoring()
{
    if (!isRunning_) {
        return;
    }
    isRunning_ = false;
    hotKeys_.unregisterAll();
}

} // namespace larkspire
