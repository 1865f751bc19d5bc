/*
 * Builds the Focus feature's objects and ties them to the notch. The construction step, build,
 * creates the platform sources first, then the manager, and then the objects that refer to these.
 * The wiring steps use what build made, so construction has to come first: the handler is created,
 * focus events are routed to it, and the live activity setting is observed.
 */
#include "FocusFeatureModule.h"

#include "DoNotDisturbManager.h"
#include "FocusMetadataReader.h"
#include "FocusModePresenter.h"
#include "FocusNotchContent.h"
#include "FocusService.h"
#include "FocusSettingsModel.h"
#include "FocusViewModel.h"
#include "NotchFocusEventsHandler.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/InactiveDoNotDisturbSource.h"
#include "Platform/InactiveFocusSystemRecords.h"

#include <QDir>

namespace larkspire {

FocusFeatureModule::FocusFeatureModule(std::function<FocusPlatform(Scheduler&)> makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

// Defaulted here because the unique_ptr members need complete types to delete what they hold, and
// the header only forward-declares them.
FocusFeatureModule::~FocusFeatureModule() = default;

std::optional<FeatureSettingsPage> FocusFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.focus.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/Focus/Views/FocusSettingsPage.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::focus,
        .properties =
            [this] {
                // Read when the properties are asked for, not when the page is declared; before
                // build has run, the model is a null QObject pointer.
                return QVariantMap {{QStringLiteral("model"), QVariant::fromValue<QObject*>(settingsModel_.get())}};
            },
        .place = QString(),
        .windowModels = {},
    };
}

void FocusFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("focusViewModel"), [this](FeatureEnvironment& environment) { build(environment); });
}

void FocusFeatureModule::build(FeatureEnvironment& environment)
{
    settings_ = environment.settings;
    isRunningUITests_ = environment.isRunningUITests;
    // UI tests skip the factory, so both halves of the platform stay empty and get the inactive
    // sources below. Each half is checked on its own, so a factory may supply a desktop source and
    // no records.
    if (makePlatform_ && !isRunningUITests_) {
        platform_ = makePlatform_(environment.scheduler);
    }
    if (!platform_.desktop) {
        platform_.desktop = std::make_unique<InactiveDoNotDisturbSource>();
    }
    if (!platform_.records) {
        platform_.records = std::make_unique<InactiveFocusSystemRecords>();
    }
    const std::optional<QString> folder = platform_.records->databaseFolder();
    // Without a database folder the reader is still made, with no path, so the manager and
    // presenter have one to refer to.
    modeConfigurations_ = std::make_unique<FocusMetadataReader>(
        folder ? std::optional(QDir(*folder).filePath(FocusMetadataReader::fileName())) : std::nullopt);
    // The references handed over here point to objects this module owns, so each object is created
    // after the ones it refers to.
    manager_ = std::make_unique<DoNotDisturbManager>(DoNotDisturbManager::Dependencies {
        .desktop = *platform_.desktop,
        .records = *platform_.records,
        .modeConfigurations = *modeConfigurations_,
        .fullDiskAccess = environment.fullDiskAccess,
        .scheduler = environment.scheduler,
    });
    service_ = std::make_unique<FocusService>(*manager_, environment.scheduler);
    viewModel_ = std::make_unique<FocusViewModel>(*service_, environment.scheduler);
    presenter_ = std::make_unique<FocusModePresenter>(*manager_, FocusModeLook(*manager_, *modeConfigurations_));
    settingsModel_ = std::make_unique<FocusSettingsModel>(*platform_.desktop, *platform_.records, *settings_);
    environment.services.focus = viewModel_.get();
}

void FocusFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("focus"), [this](NotchEventCoordinator& coordinator) {
            handler_ = std::make_unique<NotchFocusEventsHandler>(
                coordinator.notchViewModel(), *settings_, *presenter_, *platform_.desktop);
        });
    wiring.add(NotchFeatureWiring::Phase::routes, QStringLiteral("focus"), [this](NotchEventCoordinator& coordinator) {
        // The raw handler pointer is captured as this step runs, so the handlers step must have
        // made handler_ already; otherwise the route would hold null.
        coordinator.routeGated(viewModel_->focusEvent,
            [handler = handler_.get()](const FocusEvent& event) { handler->handleFocus(event); });
    });
    wiring.add(NotchFeatureWiring::Phase::settingsObservations, QStringLiteral("focus"),
        [this](NotchEventCoordinator& coordinator) {
            constexpr SubscribeOptions changes {.dropFirst = true, .dropDuplicates = true};
            subscriptions_.add(settings_->connectivity().isFocusLiveActivityEnabled.subscribe(
                &coordinator,
                [this, notch = &coordinator.notchViewModel()](bool isEnabled) {
                    if (!isEnabled) {
                        notch->send(NotchState::hideLiveActivity(FocusNotchContent::onID()));
                    }
                    // Under UI tests, switching the setting off still hides the activity, but
                    // monitoring is left alone.
                    if (!isRunningUITests_) {
                        viewModel_->setMonitoringRequested(isEnabled);
                    }
                },
                changes));
        });
}

} // namespace larkspire
