#pragma once

// Keeps the desktop's hot keys in step with the store while it runs: every
// change of the shortcuts or of the recording flag replaces all registrations
// (none while recording), the actions whose combination the desktop refused
// become the store's `unavailable`, and each press hands its action to
// `perform`. Stopping drops every registration. Main thread only.

#include "KeyboardShortcutsStore.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Subscription.h"
#include "Platform/GlobalHotKeys.h"

#include <functional>

namespace larkspire {

class KeyboardShortcutsController final : public MonitoredFeature {
public:
    KeyboardShortcutsController(
        KeyboardShortcutsStore& store, GlobalHotKeys& hotKeys, std::function<void(ShortcutAction)> perform);
    ~KeyboardShortcutsController() override;

    // Follows the store, registering its shortcuts at once.
    void startMonitoring() override;
    void stopMonitoring() override;

    // Replaces every registration by those of `shortcuts`, unless recording.
    void registerShortcuts(const QHash<ShortcutAction, HotKey>& shortcuts, bool isRecording);

private:
    KeyboardShortcutsStore& store_;
    GlobalHotKeys& hotKeys_;
    std::function<void(ShortcutAction)> perform_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
