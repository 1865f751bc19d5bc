/*
 * Assembles the volume and brightness HUD in stages. The construction step builds the settings
 * store and then the monitor; the monitor declaration and the wiring steps use what it built, so
 * it must run before them. The wiring makes the handler first and then routes the monitor's events
 * to it. The functions registered here capture the module itself, so it must outlive their use.
 */
#include "HUDFeatureModule.h"

#include "HUDSettingsStore.h"
#include "HardwareHUDMonitor.h"
#include "NotchHUDEventsHandler.h"
#include "VolumeFeedbackSoundPlayer.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"

namespace larkspire {

HUDFeatureModule::HUDFeatureModule(HudPlatformFactory makePlatform) : makePlatform_(std::move(makePlatform))
{
}

// Defined here because the unique_ptr members need their complete types to delete them, and the
// header only forward-declares those.
HUDFeatureModule::~HUDFeatureModule() = default;

std::optional<FeatureSettingsPage> HUDFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.hud.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/HUD/Views/HUDSettingsPage.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::hud,
        .properties =
            [this] {
                // The pointers are read when this function is called, not when the page is
                // described, so a description made before construction still yields the built
                // objects later.
                return QVariantMap {{QStringLiteral("settings"), QVariant::fromValue(settings_.get())},
                    {QStringLiteral("monitor"), QVariant::fromValue(monitor_.get())}};
            },
        .place = QString(),
        .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
    };
}

void HUDFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("hudMonitor"), [this](FeatureEnvironment& environment) {
        settingsViewModel_ = environment.settings;
        // The store comes before the rest because the reset function, the monitor's switches and
        // the handler all work on it.
        settings_ = std::make_unique<HUDSettingsStore>(environment.defaults);
        environment.settings->setReset(SettingsViewModel::ResetGroup::hud, [this] { settings_->reset(); });
        HudPlatformServices platform = makePlatform_(environment.isRunningUITests);
        // The player is made while platform still holds the sound services; the next step moves
        // platform into the monitor.
        auto sound = std::make_unique<VolumeFeedbackSoundPlayer>(
            environment.defaults, *platform.soundPreference, *platform.soundPlayback);
        monitor_ = std::make_unique<HardwareHUDMonitor>(std::move(platform), std::move(sound), environment.scheduler);
        followSwitches();
    });
}

void HUDFeatureModule::followSwitches()
{
    const auto configure = [this](bool) {
        // Both switches are read again on each call, since the monitor takes them as a pair and
        // the value passed in is only the one that changed.
        monitor_->configure(settings_->isVolumeHUDEnabled.value(), settings_->isBrightnessHUDEnabled.value());
    };
    volumeSwitch_ = settings_->isVolumeHUDEnabled.subscribe(monitor_.get(), configure);
    // The volume subscription above already configures the monitor with both switches at the
    // start, so dropping the first value here avoids doing it twice.
    brightnessSwitch_ = settings_->isBrightnessHUDEnabled.subscribe(monitor_.get(), configure, {.dropFirst = true});
}

void HUDFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // The monitor runs for the whole session; the switches only decide which keys it takes.
    monitors.add({.name = name(), .monitor = monitor_.get(), .switches = {}, .runs = [] { return true; }});
}

void HUDFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("hud"), [this](NotchEventCoordinator& coordinator) {
        handler_
            = std::make_unique<NotchHUDEventsHandler>(coordinator.notchViewModel(), *settingsViewModel_, *settings_);
    });
    // The raw handler pointer is taken when this step runs, so the handlers phase must have filled
    // handler_ by then, and the handler must live as long as the route.
    wiring.add(NotchFeatureWiring::Phase::routes, QStringLiteral("hud"), [this](NotchEventCoordinator& coordinator) {
        coordinator.routeGated(
            monitor_->events, [handler = handler_.get()](const HudEvent& event) { handler->handleHud(event); });
    });
}

} // namespace larkspire
