/*
 * Builds the downloads feature in two steps: the construction makes the services, the monitor and
 * the view model, and the notch wiring then connects the view model's events and the settings
 * switch to the handler. The wiring dereferences what the construction stored, so it must run
 * afterwards. The module owns these objects, while they refer to one another by reference or plain
 * pointer, which makes the order of creation and teardown matter.
 */
#include "DownloadsFeatureModule.h"

#include "ChromiumDownloadMetadataReader.h"
#include "DownloadViewModel.h"
#include "FolderFileDownloadMonitor.h"
#include "NotchDownloadEventsHandler.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveFileThumbnails.h"
#include "Platform/InactiveFileTreeWatching.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

DownloadsFeatureModule::DownloadsFeatureModule(DownloadsPlatformFactory makePlatform, MonitorFactory makeMonitor)
    : makePlatform_(std::move(makePlatform)), makeMonitor_(std::move(makeMonitor))
{
}

DownloadsFeatureModule::~DownloadsFeatureModule()
{
    // The switch observation holds the handler's plain pointer and the handler refers to the view
    // model, so they go in this order.
    observations_.clear();
    handler_.reset();
    // The monitor inside reads the history reader until it is gone.
    viewModel_.reset();
}

std::optional<FeatureSettingsPage> DownloadsFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.downloads.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/DownloadsSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::downloads,
        .properties =
            [this] {
                // Looked up when the properties are asked for, not when the page is described; the
                // value is null until the construction has run.
                return QVariantMap {{QStringLiteral("settings"),
                    QVariant::fromValue<QObject*>(settings_ ? &settings_->mediaAndFiles() : nullptr)}};
            },
        .place = QString(),
        .windowModels = {},
    };
}

void DownloadsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("downloadViewModel"), [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        defaults_ = &environment.defaults;
        // Without a factory the platform is empty, and the three checks below fill in inactive
        // services. They are dereferenced further down, so none may stay null.
        platform_ = makePlatform_ ? makePlatform_() : DownloadsPlatform {};
        if (!platform_.watching) {
            platform_.watching = std::make_unique<InactiveFileTreeWatching>();
        }
        if (!platform_.workspace) {
            platform_.workspace = std::make_unique<InactiveDesktopWorkspace>();
        }
        if (!platform_.thumbnails) {
            platform_.thumbnails = std::make_unique<InactiveFileThumbnails>();
        }
        std::unique_ptr<DownloadMonitoring> monitor;
        // A given factory wins even under UI tests; the history reader is made only for the real
        // folder monitor.
        if (makeMonitor_) {
            monitor = makeMonitor_();
        } else if (environment.isRunningUITests) {
            monitor = std::make_unique<InactiveDownloadMonitor>();
        } else {
            // Kept as a member because the listing receives only a plain pointer to it.
            chromiumReader_ = std::make_unique<ChromiumDownloadMetadataReader>(platform_.browserConfigHome);
            monitor = std::make_unique<FolderFileDownloadMonitor>(
                DownloadFolderListing(platform_.folders, chromiumReader_.get()), *platform_.watching,
                environment.scheduler);
        }
        // The view model keeps references to the workspace and the thumbnails, so `platform_` must
        // hold them for as long as it lives.
        viewModel_
            = std::make_unique<DownloadViewModel>(std::move(monitor), *platform_.workspace, *platform_.thumbnails);
        // Shared without ownership: the module remains the owner.
        environment.services.downloads = viewModel_.get();
    });
}

void DownloadsFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    using Phase = NotchFeatureWiring::Phase;
    const QString download = QStringLiteral("download");
    // The handler has to exist before the two later entries run, since they copy its plain pointer
    // at that moment. Running them earlier would capture null.
    wiring.add(Phase::handlers, download, [this](NotchEventCoordinator& coordinator) {
        handler_ = std::make_unique<NotchDownloadEventsHandler>(
            coordinator.notchViewModel(), *viewModel_, *settings_, *defaults_);
    });
    wiring.add(Phase::routes, download, [this](NotchEventCoordinator& coordinator) {
        coordinator.routeGated(
            viewModel_->event, [handler = handler_.get()](DownloadEvent event) { handler->handleDownload(event); });
    });
    // The value present at subscription is dropped, so `followSwitch` runs only for later changes
    // of the switch.
    wiring.add(Phase::settingsObservations, download, [this](NotchEventCoordinator&) {
        observations_.add(settings_->mediaAndFiles().isDownloadsLiveActivityEnabled.subscribe(viewModel_.get(),
            [handler = handler_.get()](const bool&) { handler->followSwitch(); },
            {.dropFirst = true, .dropDuplicates = true}));
    });
}

} // namespace larkspire
