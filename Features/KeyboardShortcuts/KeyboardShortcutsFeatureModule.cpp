/*
 * Builds the shortcuts store and controller when the construction step runs, then routes each
 * press to the feature that carries it out. The construction lambda fills the platform services,
 * the store and the controller in that order, and the monitor declaration reads the controller, so
 * construction has to come first. The notch coordinator arrives separately through the wiring.
 * Presses travel on by direct call to the notch and the player, or as a posted notification for
 * home customising and the clipboard history.
 */
#include "KeyboardShortcutsFeatureModule.h"

#include "KeyboardShortcutsController.h"
#include "KeyboardShortcutsStore.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"
#include "Features/NowPlaying/NowPlayingFeatureModule.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"
#include "Platform/InactiveGlobalHotKeys.h"
#include "Platform/InactiveKeyboardLayout.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

KeyboardShortcutsFeatureModule::KeyboardShortcutsFeatureModule(
    std::function<KeyboardShortcutsPlatform()> makePlatform, NowPlayingFeatureModule* nowPlaying)
    : makePlatform_(std::move(makePlatform)), nowPlaying_(nowPlaying)
{
}

// Defined where the store and controller are complete types, as their unique_ptr members need.
// Members die in reverse order: the controller, whose destructor still uses the hot keys, then the
// store, then the platform that both refer to.
KeyboardShortcutsFeatureModule::~KeyboardShortcutsFeatureModule() = default;

std::optional<FeatureSettingsPage> KeyboardShortcutsFeatureModule::settingsPage() const
{
    // The properties are a function, so store_ is read when they are asked for, and the page can
    // be declared before the store exists.
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.shortcuts.title"),
        .page
        = QUrl(QStringLiteral("qrc:/Larkspire/Features/KeyboardShortcuts/Views/KeyboardShortcutsSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::shortcuts,
        .properties
        = [this] { return QVariantMap {{QStringLiteral("store"), QVariant::fromValue<QObject*>(store_.get())}}; },
        .place = QString(),
        .windowModels = {},
    };
}

void KeyboardShortcutsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("keyboardShortcuts"), [this](FeatureEnvironment& environment) {
        defaults_ = &environment.defaults;
        notifications_ = &environment.notifications;
        if (makePlatform_ && !environment.isRunningUITests) {
            platform_ = makePlatform_();
        }
        // Reached with an empty platform when the factory was skipped, or with a gap the factory
        // left. Each service is filled in by itself, so both dereferences below have an object.
        if (!platform_.hotKeys) {
            platform_.hotKeys = std::make_unique<InactiveGlobalHotKeys>();
        }
        if (!platform_.layout) {
            platform_.layout = std::make_unique<InactiveKeyboardLayout>();
        }
        store_ = std::make_unique<KeyboardShortcutsStore>(environment.defaults, *platform_.layout);
        // Without settings no reset is hooked up. The lambda goes through the module and finds the
        // store when the reset runs.
        if (environment.settings != nullptr) {
            environment.settings->setReset(SettingsViewModel::ResetGroup::shortcuts, [this] { store_->reset(); });
        }
        // Built last, because it keeps references to the store and the hot keys.
        controller_ = std::make_unique<KeyboardShortcutsController>(
            *store_, *platform_.hotKeys, [this](ShortcutAction action) { perform(action); });
    });
}

void KeyboardShortcutsFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // The pointer is taken now, so a call before construction would hand over null. The condition
    // is constantly true: no setting turns this monitor off.
    monitors.add({.name = name(), .monitor = controller_.get(), .switches = {}, .runs = [] { return true; }});
}

void KeyboardShortcutsFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    // Only the address is kept, so the coordinator has to outlive the presses that use it.
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("keyboardShortcuts"),
        [this](NotchEventCoordinator& coordinator) { coordinator_ = &coordinator; });
}

void KeyboardShortcutsFeatureModule::perform(ShortcutAction action)
{
    // Looked up anew at each press; a missing feature or view model turns the three track actions
    // into no-ops.
    NowPlayingViewModel* nowPlaying = nowPlaying_ != nullptr ? nowPlaying_->viewModel() : nullptr;
    switch (action) {
    case ShortcutAction::openNotch:
        if (coordinator_ != nullptr) {
            coordinator_->toggleLarkspireFromShortcut();
        }
        break;
    case ShortcutAction::customizeHome:
        // The construction sets defaults_ and notifications_ before it builds the controller, so a
        // press finds both in place.
        if (defaults_->boolValue(QStringLiteral("settings.homePage.liveActivity"))) {
            notifications_->post(QStringLiteral("LarkspireCustomizeHome"));
        }
        break;
    case ShortcutAction::clipboardHistory:
        // The clipboard history presenter opens or closes its panel on it.
        notifications_->post(QStringLiteral("LarkspireClipboardHistory"));
        break;
    case ShortcutAction::floatingPlayer:
        if (FloatingPlayerController* floatingPlayer
            = nowPlaying_ != nullptr ? nowPlaying_->floatingPlayer() : nullptr) {
            floatingPlayer->toggle();
        }
        break;
    case ShortcutAction::playPause:
        if (nowPlaying != nullptr) {
            nowPlaying->togglePlayPause();
        }
        break;
    case ShortcutAction::nextTrack:
        if (nowPlaying != nullptr) {
            nowPlaying->nextTrack();
        }
        break;
    case ShortcutAction::previousTrack:
        if (nowPlaying != nullptr) {
            nowPlaying->previousTrack();
        }
        break;
    }
}

} // namespace larkspire
