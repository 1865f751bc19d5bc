/*
 * Builds the screenshot feature and joins it to the rest of the program in stages: its objects,
 * the reset of its settings page, its monitor entry and its notch handler. The later stages use
 * pointers filled during construction, so that has to come first. The settings store, the movie
 * access and the result card come from the recording module, which has to outlive this one.
 * Traffic runs both ways between the two: a stopped recording makes this side search for the
 * movie, and a movie found goes back to the recording's result card.
 */
#include "ScreenshotFeatureModule.h"

#include "NotchScreenshotEventsHandler.h"
#include "ScreenshotCaptureMonitor.h"
#include "ScreenshotFlyAnimation.h"
#include "ScreenshotHubPageModel.h"
#include "ScreenshotMonitorService.h"
#include "ScreenshotSystemOverride.h"
#include "ScreenshotViewModel.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/ScreenRecording/ScreenCaptureFolderChooser.h"
#include "Features/ScreenRecording/ScreenRecordingFeatureModule.h"
#include "Features/ScreenRecording/ScreenRecordingResultViewModel.h"
#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveFileTreeWatching.h"
#include "Platform/InactiveFolderChooser.h"
#include "Platform/InactivePasteboard.h"
#include "Platform/InactiveScreenCaptureSystemSettings.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

const SettingsViewModel::ResetGroup ScreenshotFeatureModule::screenshotHubResetGroup {QStringLiteral("screenshotHub")};

ScreenshotFeatureModule::ScreenshotFeatureModule(
    ScreenRecordingFeatureModule& screenRecording, FileTrayFeatureModule* tray, ScreenshotPlatformFactory makePlatform)
    : screenRecording_(screenRecording), tray_(tray), makePlatform_(std::move(makePlatform))
{
}

ScreenshotFeatureModule::~ScreenshotFeatureModule()
{
    // Emptied first, because it holds a bare pointer to the handler.
    screenRecording_.setRecordingStoppedHandler({});
    // Users go before what they use: the handler's destructor still writes to the view model, the
    // capture monitor refers to the view model, and the view model to the monitor service.
    handler_.reset();
    captureMonitor_.reset();
    viewModel_.reset();
    monitorService_.reset();
}

QList<FeatureSettingsPage> ScreenshotFeatureModule::settingsSubPages() const
{
    return {FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.screenshotHub.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/ScreenshotHubSettingsView.qml")),
        .resetGroup = screenshotHubResetGroup,
        .properties =
            [this] {
                // Read when the page asks for its properties, so the page can be listed before
                // construction has filled these pointers.
                return QVariantMap {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(captureSettings_)},
                    {QStringLiteral("folders"), QVariant::fromValue<QObject*>(folderChooser_.get())},
                    {QStringLiteral("pageModel"), QVariant::fromValue<QObject*>(pageModel_.get())}};
            },
        .place = QStringLiteral("screenshotHub"),
        .windowModels = {},
    }};
}

void ScreenshotFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("screenshotViewModel"), [this](FeatureEnvironment& environment) {
        captureSettings_ = &screenRecording_.settings(environment.defaults);
        // Without a factory, or in a UI test run, the platform starts empty and every part becomes
        // the inactive one below.
        platform_ = makePlatform_ && !environment.isRunningUITests ? makePlatform_() : ScreenshotPlatform {};
        // The factory may leave out single parts. Each gap is filled, since the constructors
        // further down dereference all five.
        if (!platform_.pasteboard) {
            platform_.pasteboard = std::make_unique<InactivePasteboard>();
        }
        if (!platform_.watching) {
            platform_.watching = std::make_unique<InactiveFileTreeWatching>();
        }
        if (!platform_.workspace) {
            platform_.workspace = std::make_unique<InactiveDesktopWorkspace>();
        }
        if (!platform_.systemSettings) {
            platform_.systemSettings = std::make_unique<InactiveScreenCaptureSystemSettings>();
        }
        if (!platform_.folders) {
            platform_.folders = std::make_unique<InactiveFolderChooser>();
        }
        systemOverride_ = std::make_unique<ScreenshotSystemOverride>(*platform_.systemSettings, environment.defaults);
        // A thumbnail left switched off by a run that ended without restoring it.
        systemOverride_->recoverAbandonedOverride();
        // The order below follows the references: the service takes the override, the view model
        // takes the service, and the capture monitor takes the view model. The movies are passed
        // as a function, so the recording module is asked when the service needs them and not
        // here.
        monitorService_ = std::make_unique<ScreenshotMonitorService>(ScreenshotMonitorService::Services {
            .defaults = environment.defaults,
            .systemSettings = *platform_.systemSettings,
            .systemOverride = *systemOverride_,
            .pasteboard = *platform_.pasteboard,
            .watching = *platform_.watching,
            .scheduler = environment.scheduler,
            .movies = [this]() -> const MovieFiles& { return screenRecording_.movies(); },
        });
        viewModel_ = std::make_unique<ScreenshotViewModel>(
            *monitorService_, *platform_.pasteboard, *platform_.workspace, environment.scheduler);
        captureMonitor_ = std::make_unique<ScreenshotCaptureMonitor>(*viewModel_, *captureSettings_);
        flyAnimation_ = std::make_unique<ScreenshotFlyAnimation>(environment.overlays, environment.scheduler);
        folderChooser_ = std::make_unique<ScreenCaptureFolderChooser>(*captureSettings_, *platform_.folders);
        pageModel_ = std::make_unique<ScreenshotHubPageModel>(monitorService_->folders());
    });
    // The view model is built before the settings window's model, which this
    // step waits for.
    construction.add(QStringLiteral("screenshotHubSettings"), [this](FeatureEnvironment& environment) {
        // Kept for the notch handler, whose wiring dereferences it, so this step has to run before
        // that one.
        settings_ = environment.settings;
        settings_->setReset(screenshotHubResetGroup, [store = captureSettings_] { store->resetScreenshots(); });
    });
}

void ScreenshotFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // The store is dereferenced and the monitor's pointer copied here, so construction has to be
    // over. Both switches are listed because either one can change what shouldRun() answers.
    monitors.add({
        .name = name(),
        .monitor = captureMonitor_.get(),
        .switches
        = {&captureSettings_->isScreenshotActivityEnabled, &captureSettings_->isScreenRecordingLiveActivityEnabled},
        .runs = [monitor = captureMonitor_.get()] { return monitor->shouldRun(); },
    });
}

void ScreenshotFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("screenshot"), [this](NotchEventCoordinator& coordinator) {
            // The tray is optional: without its module the handler gets null and skips all tray
            // work.
            handler_ = std::make_unique<NotchScreenshotEventsHandler>(NotchScreenshotEventsHandler::Collaborators {
                .notchViewModel = coordinator.notchViewModel(),
                .settingsViewModel = *settings_,
                .captureSettings = *captureSettings_,
                .fileTrayViewModel = tray_ ? tray_->viewModel() : nullptr,
                .screenshotViewModel = *viewModel_,
                .systemOverride = *systemOverride_,
                .flyAnimation = *flyAnimation_,
                .scheduler = coordinator.scheduler(),
            });
            screenRecording_.setRecordingStoppedHandler(
                [handler = handler_.get()] { handler->handleScreenRecordingStopped(); });
            monitorService_->onScreenRecordingCaptured
                = [this](const QString& path, const QImage& thumbnail, const QString&) {
                      // Asked for anew with each movie, as it may be null. With the recording
                      // activity off a movie found is passed over, though the detection may still
                      // run for screenshots.
                      ScreenRecordingResultViewModel* results = screenRecording_.resultViewModel();
                      if (results && captureSettings_->isScreenRecordingLiveActivityEnabled.value()) {
                          results->setRecordingResult(path, thumbnail);
                      }
                  };
        });
}

} // namespace larkspire
