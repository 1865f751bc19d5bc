/*
 * Assembles the power feature in two stages. The construction steps build the service, then the
 * settings store, the view model and, if none was passed in, a sound player; the wiring steps
 * build the events handler and route the view model's events to it. The steps keep their results
 * in members that later steps dereference, so their order matters, and the module has to outlive
 * the closures that capture it.
 */
#include "PowerFeatureModule.h"

#include "BatterySettingsStore.h"
#include "BatterySoundPlayer.h"
#include "NotchPowerEventsHandler.h"
#include "PowerCandidate.h"
#include "PowerService.h"
#include "PowerViewModel.h"

#include "Core/Events/CandidateSink.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"

namespace larkspire {

PowerFeatureModule::PowerFeatureModule(
    PowerPlatformFactory makePlatform, std::shared_ptr<BatterySound> sound, std::function<void()> openBatterySettings)
    : makePlatform_(std::move(makePlatform)),
      sound_(std::move(sound)),
      openBatterySettings_(std::move(openBatterySettings))
{
}

// Defined here because the unique pointers need the complete types to delete, and the header just
// forward-declares them.
PowerFeatureModule::~PowerFeatureModule() = default;

std::optional<FeatureSettingsPage> PowerFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.battery.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/Power/Views/BatterySettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::battery,
        .properties =
            [this] {
                // The store is looked up when the properties are asked for, as it may not exist
                // yet when the page is described.
                return QVariantMap {
                    {QStringLiteral("batterySettings"), QVariant::fromValue<QObject*>(settings_.get())}};
            },
        .place = QString(),
        .windowModels = {{QStringLiteral("appearanceSettings"), SettingsWindowModel::notchSettings}},
    };
}

void PowerFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // Monitoring is always on, under UI tests too.
    construction.add(QStringLiteral("powerService"), [this](FeatureEnvironment&) {
        PowerPlatformServices platform = makePlatform_();
        // Taken out before the platform is moved into the service; the sound player built in the
        // next step refers to it.
        soundPlayback_ = std::move(platform.soundPlayback);
        powerService_ = std::make_unique<PowerService>(std::move(platform), true);
    });
    construction.add(QStringLiteral("powerViewModel"), [this](FeatureEnvironment& environment) {
        settingsViewModel_ = environment.settings;
        scheduler_ = &environment.scheduler;
        settings_ = std::make_unique<BatterySettingsStore>(environment.defaults);
        environment.settings->setReset(SettingsViewModel::ResetGroup::battery, [this] { settings_->reset(); });
        // Takes the service and the store by reference, so both have to exist first. They are also
        // declared before it in the class, so they are destroyed after it.
        viewModel_ = std::make_unique<PowerViewModel>(*powerService_, *settings_);
        if (!sound_) {
            sound_ = std::make_shared<BatterySoundPlayer>(*soundPlayback_);
        }
    });
}

void PowerFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("power"), [this](NotchEventCoordinator& coordinator) {
            // The route below dereferences this handler, so it has to be built before an event
            // arrives.
            handler_ = std::make_unique<NotchPowerEventsHandler>(
                coordinator.notchViewModel(), *powerService_, *settingsViewModel_, *settings_, sound_, *scheduler_);
            coordinator.registerCandidateAction(ModuleID::battery, PowerCandidate::openBatterySettingsAction, [this] {
                // Calling an empty std::function would throw.
                if (openBatterySettings_) {
                    openBatterySettings_();
                }
            });
        });
    wiring.add(NotchFeatureWiring::Phase::routes, QStringLiteral("power"), [this](NotchEventCoordinator& coordinator) {
        coordinator.routeGated(viewModel_->event, [this, &coordinator](PowerEvent event) {
            handler_->handle(event);
            // Reached even when the notice is switched off, because handle() then returns just
            // from itself. Without a sink, the event still has its sound and notice.
            if (CandidateSink* candidates = coordinator.candidates()) {
                candidates->submit(PowerCandidate::make(event, powerService_->batteryLevel(), scheduler_->wallNow()));
            }
        });
    });
}

} // namespace larkspire
