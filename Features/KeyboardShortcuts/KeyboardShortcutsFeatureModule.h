#pragma once

// The global keyboard shortcuts: the combinations stored for the program's
// actions are registered with the desktop from start-up to termination. The
// clipboard history's shortcut opens and closes its panel; the other actions
// have nothing to run yet, and a press of theirs does nothing.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/GlobalHotKeys.h"

#include <functional>
#include <memory>

namespace larkspire {

class KeyboardShortcutsController;
class KeyboardShortcutsStore;
class NotificationCenter;
enum class ShortcutAction;

class KeyboardShortcutsFeatureModule final : public FeatureModule {
public:
    // Without a factory (and under UI tests) no combination is taken.
    explicit KeyboardShortcutsFeatureModule(std::function<std::unique_ptr<GlobalHotKeys>()> makeHotKeys = {});
    ~KeyboardShortcutsFeatureModule() override;

    QString name() const override { return QStringLiteral("KeyboardShortcuts"); }
    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;

    KeyboardShortcutsController* controller() const { return controller_.get(); }

private:
    void perform(ShortcutAction action);

    std::function<std::unique_ptr<GlobalHotKeys>()> makeHotKeys_;
    std::unique_ptr<GlobalHotKeys> hotKeys_;
    std::unique_ptr<KeyboardShortcutsStore> store_;
    std::unique_ptr<KeyboardShortcutsController> controller_;
    NotificationCenter* notifications_ = nullptr;
};

} // namespace larkspire
