#pragma once

// Keeps the global shortcuts registered while it runs: at start every stored
// shortcut is registered, each press hands its action to `perform`, and at
// stop every registration goes. A combination another program holds stays
// unregistered. Main thread only.

#include "KeyboardShortcutsStore.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Platform/GlobalHotKeys.h"

#include <QList>

#include <functional>

namespace larkspire {

class KeyboardShortcutsController final : public MonitoredFeature {
public:
    KeyboardShortcutsController(
        KeyboardShortcutsStore& store, GlobalHotKeys& hotKeys, std::function<void(ShortcutAction)> perform);
    ~KeyboardShortcutsController() override;

    void startMonitoring() override;
    void stopMonitoring() override;

    // The actions whose combination was refused at the last start.
    const QList<ShortcutAction>& unavailable() const { return unavailable_; }

private:
    KeyboardShortcutsStore& store_;
    GlobalHotKeys& hotKeys_;
    std::function<void(ShortcutAction)> perform_;
    QList<ShortcutAction> unavailable_;
    bool isRunning_ = false;
};

} // namespace larkspire
