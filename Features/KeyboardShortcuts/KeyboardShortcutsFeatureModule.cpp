#include "KeyboardShortcutsFeatureModule.h"

#include "KeyboardShortcutsController.h"
#include "KeyboardShortcutsStore.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Platform/InactiveGlobalHotKeys.h"

namespace larkspire {

KeyboardShortcutsFeatureModule::KeyboardShortcutsFeatureModule(
    std::function<std::unique_ptr<GlobalHotKeys>()> makeHotKeys)
    : makeHotKeys_(std::move(makeHotKeys))
{
}

KeyboardShortcutsFeatureModule::~KeyboardShortcutsFeatureModule() = default;

void KeyboardShortcutsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("keyboardShortcuts"), [this](FeatureEnvironment& environment) {
        notifications_ = &environment.notifications;
        if (makeHotKeys_ && !environment.isRunningUITests) {
            hotKeys_ = makeHotKeys_();
        }
        if (!hotKeys_) {
            hotKeys_ = std::make_unique<InactiveGlobalHotKeys>();
        }
        store_ = std::make_unique<KeyboardShortcutsStore>(environment.defaults);
        controller_ = std::make_unique<KeyboardShortcutsController>(
            *store_, *hotKeys_, [this](ShortcutAction action) { perform(action); });
    });
}

void KeyboardShortcutsFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    monitors.add({.name = name(), .monitor = controller_.get(), .switches = {}, .runs = [] { return true; }});
}

void KeyboardShortcutsFeatureModule::perform(ShortcutAction action)
{
    if (action == ShortcutAction::clipboardHistory) {
        // The clipboard history presenter toggles its panel on it.
        notifications_->post(QStringLiteral("LarkspireClipboardHistory"));
    }
}

} // namespace larkspire
