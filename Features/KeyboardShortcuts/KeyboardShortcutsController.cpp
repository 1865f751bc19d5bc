/*
 * Two subscriptions, one on the store's combinations and one on its recording flag, both end in
 * registerShortcuts; each passes its own new value and reads the other from the store. The
 * subscription bag doubles as the mark that monitoring is on, so repeated starts and stops do
 * nothing.
 */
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
    if (!subscriptions_.isEmpty()) {
        return;
    }
    subscriptions_.add(store_.shortcuts.subscribe(&store_, [this](const QHash<ShortcutAction, HotKey>& shortcuts) {
        registerShortcuts(shortcuts, store_.isRecording.value());
    }));
    // The subscription above has already registered with the current flag, so the first delivery
    // here is dropped.
    subscriptions_.add(store_.isRecording.subscribe(&store_,
        [this](const bool& isRecording) { registerShortcuts(store_.shortcuts.value(), isRecording); },
        {.dropFirst = true}));
}

void KeyboardShortcutsController::stopMonitoring()
{
    if (subscriptions_.isEmpty()) {
        return;
    }
    subscriptions_.clear();
    hotKeys_.unregisterAll();
}

void KeyboardShortcutsController::registerShortcuts(const QHash<ShortcutAction, HotKey>& shortcuts, bool isRecording)
{
    // Everything goes first, so a combination moved from one action to another is free when it is
    // registered again.
    hotKeys_.unregisterAll();
    if (isRecording) {
        return;
    }
    QSet<ShortcutAction> failed;
    for (auto entry = shortcuts.constBegin(); entry != shortcuts.constEnd(); ++entry) {
        const ShortcutAction action = entry.key();
        if (!hotKeys_.registerHotKey(entry.value(), [this, action] { perform_(action); })) {
            failed.insert(action);
        }
    }
    if (store_.unavailable.value() != failed) {
        store_.unavailable.set(failed);
    }
}

} // namespace larkspire
