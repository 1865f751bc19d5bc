/*
 * Builds the AirDrop objects in one construction step, then connects them to the notch in two
 * wiring steps, handlers first and routes second. The construction step fills the members that the
 * wiring callbacks dereference, so it has to run before them, and the file tray's view model and
 * handler must exist by the time they are used here. The module owns the objects; the callbacks
 * and the service table hold plain pointers and references into it.
 */
#include "AirDropFeatureModule.h"

#include "AirDropNotchContents.h"
#include "AirDropNotchViewModel.h"
#include "NotchAirDropController.h"
#include "NotchAirDropEventsHandler.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/NotchDragAndDropEventsHandler.h"
#include "Platform/InactiveFileSharingServices.h"

namespace larkspire {

AirDropFeatureModule::AirDropFeatureModule(
    FileTrayFeatureModule* tray, PlatformFactory makePlatform, QString stagingRoot)
    : tray_(tray), makePlatform_(std::move(makePlatform)), stagingRoot_(std::move(stagingRoot))
{
}

// Members go in reverse order of declaration: subscriptions, handler, controller, view model,
// platform. Each is thus gone before the objects it points to. The destructor is defined here
// because the header only forward declares the types held by unique_ptr.
AirDropFeatureModule::~AirDropFeatureModule() = default;

void AirDropFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("airDropController"), [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        defaults_ = &environment.defaults;
        // An empty factory is allowed and gives an empty platform, whose gaps the next two checks
        // fill.
        platform_ = makePlatform_ ? makePlatform_() : AirDropPlatform {};
        // UI tests get the inactive service even when the factory supplied another. The controller
        // takes a reference to the service, so it must be settled and non-null before the
        // controller is built.
        if (!platform_.sharing || environment.isRunningUITests) {
            platform_.sharing = std::make_unique<InactiveFileSharingServices>();
        }
        // The controller calls showFailure without testing it, and calling an empty std::function
        // throws.
        if (!platform_.showFailure) {
            platform_.showFailure = [](const QString&) { };
        }
        viewModel_ = std::make_unique<AirDropNotchViewModel>(environment.scheduler);
        controller_ = std::make_unique<NotchAirDropController>(NotchAirDropController::Dependencies {
            .airDropViewModel = *viewModel_,
            .fileTrayViewModel = *tray_->viewModel(),
            .sharing = *platform_.sharing,
            .scheduler = environment.scheduler,
            .showFailure = platform_.showFailure,
            .staging = AirDropStaging(stagingRoot_.isEmpty() ? AirDropStaging::defaultRoot() : stagingRoot_),
        });
        // Both are borrowed pointers into this module and are valid only as long as its controller
        // and view model live.
        environment.services.dropTargeting = controller_.get();
        environment.services.isDraggingFile = &viewModel_->isDraggingFileValue;
    });
}

void AirDropFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    using Phase = NotchFeatureWiring::Phase;
    wiring.add(Phase::handlers, QStringLiteral("airDrop"), [this](NotchEventCoordinator& coordinator) {
        NotchDragAndDropEventsHandler& dropZones = *tray_->handler();
        AirDropNotchViewModel& airDrop = *viewModel_;
        SettingsViewModel& settings = *settings_;
        dropZones.setDropZoneContents({
            .zoneState = &airDrop,
            .airDrop = [&airDrop, &settings] { return std::make_shared<AirDropNotchContent>(airDrop, settings); },
            .combined = [&airDrop] { return std::make_shared<DragAndDropCombinedNotchContent>(airDrop); },
            .isDraggingFile = [&airDrop] { return airDrop.isDraggingFile(); },
        });
        handler_ = std::make_unique<NotchAirDropEventsHandler>(
            coordinator.notchViewModel(), airDrop, dropZones, settings, *defaults_);
    });
    // The handler pointer is read when this callback runs, so the handlers phase must have made
    // the handler by then.
    wiring.add(Phase::routes, QStringLiteral("airDrop"), [this](NotchEventCoordinator& coordinator) {
        coordinator.routeGated(
            viewModel_->event, [handler = handler_.get()](AirDropEvent event) { handler->handleAirDropEvent(event); });
        subscriptions_.add(viewModel_->activeTransfer.subscribe(handler_.get(),
            [handler = handler_.get()](
                const std::optional<AirDropTransferInfo>& transfer) { handler->handleActiveTransfer(transfer); },
            {.dropFirst = true}));
        // Switched off, a share on screen goes; switched on, a running one shows.
        subscriptions_.add(settings_->mediaAndFiles().isAirDropLiveActivityEnabled.subscribe(handler_.get(),
            [handler = handler_.get(), airDrop = viewModel_.get()](
                bool) { handler->handleActiveTransfer(airDrop->activeTransfer.value()); },
            {.dropFirst = true, .dropDuplicates = true}));
    });
}

} // namespace larkspire
