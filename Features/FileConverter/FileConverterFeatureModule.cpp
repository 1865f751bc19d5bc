/*
 * Assembles the converter in steps that depend on each other. The first construction step fills in
 * the platform services and builds the service and the view model, the second adds the panel once
 * the settings are there, and the notch wiring then creates the events handler and ties two
 * settings switches to it. The later objects hold references to the earlier ones, so the order of
 * building, and its reverse on destruction, matters.
 */
#include "FileConverterFeatureModule.h"

#include "FileConverterActiveNotchContent.h"
#include "FileConverterPanelActions.h"
#include "FileConverterViewModel.h"
#include "NotchFileConverterEventsHandler.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/MediaSettingsPageProperties.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/FileConverter/Services/FileConverterService.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveImageCodecs.h"
#include "Platform/InactiveOpenFileChooser.h"
#include "Platform/InactiveSaveLocationChooser.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

FileConverterFeatureModule::FileConverterFeatureModule(FileConverterPlatformFactory makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

FileConverterFeatureModule::~FileConverterFeatureModule()
{
    // Torn down from user to used: the observations hold a plain pointer to the handler, the
    // handler and the panel refer to the view model, and the view model refers to the service. The
    // platform services outlast them all, since members are destroyed after this body.
    observations_.clear();
    handler_.reset();
    panel_.reset();
    viewModel_.reset();
    service_.reset();
}

QList<FeatureSettingsPage> FileConverterFeatureModule::settingsSubPages() const
{
    // The properties function reads settings_ when it is called, not here, because the pointer is
    // null until the panel step has run.
    return {FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.fileConverter.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/FileConverterSettingsView.qml")),
        .resetGroup = std::nullopt,
        .properties = [this] { return MediaSettingsPageProperties::of(settings_); },
        .place = QStringLiteral("fileConverter"),
        .windowModels = {},
    }};
}

std::optional<FeatureHomePage> FileConverterFeatureModule::homePage() const
{
    // The panel is likewise looked up when the view is made, so the page can be listed before the
    // panel exists.
    return FeatureHomePage {QStringLiteral("fileConverter"), [this] {
                                return NotchViewDescription {QmlModuleImports::url(qmlModule(),
                                                                 QStringLiteral("Views/FileConverterHomePageView.qml")),
                                    panel_.get(), {}};
                            }};
}

void FileConverterFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("fileConverterViewModel"), [this](FeatureEnvironment& environment) {
        defaults_ = &environment.defaults;
        // Without a factory every service starts out null and the checks below put an inactive one
        // in its place, so the dereferences that follow are valid. showSettings has no such
        // stand-by and may stay empty; the panel tests it before the call.
        platform_ = makePlatform_ ? makePlatform_() : FileConverterPlatform {};
        if (!platform_.openPanel) {
            platform_.openPanel = std::make_unique<InactiveOpenFileChooser>();
        }
        if (!platform_.saveLocations) {
            platform_.saveLocations = std::make_unique<InactiveSaveLocationChooser>();
        }
        if (!platform_.workspace) {
            platform_.workspace = std::make_unique<InactiveDesktopWorkspace>();
        }
        if (!platform_.imageCodecs) {
            platform_.imageCodecs = std::make_unique<InactiveImageCodecs>();
        }
        service_ = std::make_unique<FileConverterService>(*platform_.saveLocations, *platform_.imageCodecs);
        viewModel_ = std::make_unique<FileConverterViewModel>(*service_, *platform_.openPanel, *platform_.workspace);
    });
    // The panel binds the settings, which exist only after the converter's own step.
    construction.add(QStringLiteral("fileConverterPanel"), [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        // The notch view model is fetched at each collapse rather than in this step. The collapse
        // goes through the engine's handling of an outside click.
        panel_ = std::make_unique<FileConverterPanelActions>(FileConverterPanelActions::Dependencies {
            .converter = *viewModel_,
            .settings = settings_->mediaAndFiles(),
            .collapse = [notch = environment.notchViewModel] { notch().engine().handleOutsideClick(); },
            .showSettings = platform_.showSettings,
        });
    });
}

void FileConverterFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    using Phase = NotchFeatureWiring::Phase;
    const QString converter = QStringLiteral("fileConverter");
    // The handler gets a function that makes a new activity content each time, from the view
    // model, the panel and the defaults set by the construction steps.
    wiring.add(Phase::handlers, converter, [this](NotchEventCoordinator& coordinator) {
        handler_ = std::make_unique<NotchFileConverterEventsHandler>(coordinator.notchViewModel(), *viewModel_,
            settings_->mediaAndFiles(),
            [this] { return std::make_shared<FileConverterActiveNotchContent>(*viewModel_, *panel_, *defaults_); });
    });
    wiring.add(Phase::settingsObservations, converter, [this](NotchEventCoordinator& coordinator) {
        MediaAndFilesSettingsStore& media = settings_->mediaAndFiles();
        // The handler pointer is taken once, here, so the handler has to exist before this step
        // runs. Either switch going off hides the activity; going on only asks for a sync, since
        // this function sees one switch and not the state of the other.
        const auto follow = [handler = handler_.get()](bool isOn) {
            if (isOn) {
                handler->syncFileConverterLiveActivity(std::nullopt);
            } else {
                handler->hideFileConverterLiveActivity();
            }
        };
        observations_.add(
            media.isDragAndDropLiveActivityEnabled.subscribe(&coordinator, follow, {.dropDuplicates = true}));
        observations_.add(
            media.isFileConverterLiveActivityEnabled.subscribe(&coordinator, follow, {.dropDuplicates = true}));
    });
}

} // namespace larkspire
