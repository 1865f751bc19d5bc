/*
 * Builds the tray's objects in two construction steps and joins them to the notch in two wiring
 * phases. The first step makes the view model and publishes its state through the environment's
 * services; the second fills in the platform parts and builds the quick actions and the panel on
 * top of them. Wiring then creates the events handler, which the settings subscriptions capture as
 * a plain pointer. Construction therefore has to run before wiring, and the handlers phase before
 * the settings observations.
 */
#include "FileTrayFeatureModule.h"

#include "FileTrayDragOut.h"
#include "FileTrayDropTargets.h"
#include "FileTrayKeyboardHolder.h"
#include "FileTrayPanelModel.h"
#include "FileTrayStorage.h"
#include "FileTrayViewModel.h"
#include "NotchDragAndDropEventsHandler.h"
#include "TrayActiveNotchContent.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/MediaSettingsPageProperties.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/QuickActions/FileQuickActionPerformer.h"
#include "Foundation/PrivateTemporaryFolder.h"
#include "Platform/FilePreviewer.h"
#include "Platform/InactiveFilePreviewer.h"
#include "Platform/InactiveFileSharingServices.h"
#include "Platform/InactiveFileThumbnails.h"
#include "Platform/InactiveMailClient.h"
#include "Platform/InactiveOverlayKeyboardFocus.h"
#include "Shared/Localisation/L10n.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Shared/UIKit/SettingsText.h"

#include <QDir>

namespace larkspire {

FileTrayFeatureModule::FileTrayFeatureModule(PlatformFactory makePlatform, QUrl storageRootURL)
    : makePlatform_(std::move(makePlatform)), storageRootURL_(std::move(storageRootURL))
{
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the full types.
FileTrayFeatureModule::~FileTrayFeatureModule() = default;

std::optional<FeatureSettingsPage> FileTrayFeatureModule::settingsPage() const
{
    // The properties closure reads settings_ when it is called, so the page can be described
    // before the panel step has set that pointer.
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.drop.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/DragAndDropSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::drop,
        .properties = [this] { return MediaSettingsPageProperties::of(settings_); },
        .place = QStringLiteral("drop"),
        .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
    };
}

QList<FeatureSettingsPage> FileTrayFeatureModule::settingsSubPages() const
{
    return {FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.drop.tray.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/FileTraySettingsView.qml")),
        .resetGroup = std::nullopt,
        .properties = [this] { return MediaSettingsPageProperties::of(settings_); },
        .place = QStringLiteral("fileTray"),
        .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
    }};
}

std::optional<FeatureHomePage> FileTrayFeatureModule::homePage() const
{
    return FeatureHomePage {
        QStringLiteral("fileShelf"), [this] {
            // Built on each call, so the description carries the panel that exists then; before
            // the "fileTrayPanel" step that pointer is null.
            return NotchViewDescription {
                QmlModuleImports::url(qmlModule(), QStringLiteral("Views/TrayExpandedActiveNotchView.qml")),
                panel_.get(), {{QStringLiteral("showsHomeButton"), false}, {QStringLiteral("isEmbedded"), true}}};
        }};
}

void FileTrayFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("fileTrayViewModel"), [this](FeatureEnvironment& environment) {
        // Kept for later: the quick actions bar reads the defaults, and the events handler is
        // built from both. The objects stay the environment's, so they must outlive their use
        // here.
        defaults_ = &environment.defaults;
        notifications_ = &environment.notifications;
        viewModel_ = std::make_unique<FileTrayViewModel>(
            environment.defaults, storageRootURL_.isEmpty() ? FileTrayStorage::defaultRootURL() : storageRootURL_);
        // Only whether the tray is empty is passed on: lists of one and of three files both give
        // true, an empty list gives false.
        subscriptions_.add(viewModel_->itemsPublisher().subscribe(viewModel_.get(),
            [this](const QList<FileTrayItem>& items) { holdsFiles_.setIfChanged(!items.isEmpty()); }));
        // Readers get the address of a member, so the service may be used only while this module
        // lives. The same holds for the reset closure below, which keeps a plain pointer to the
        // view model.
        environment.services.fileTrayHoldsFiles = &holdsFiles_;
        environment.services.localData.resetFileTray = [tray = viewModel_.get()] { tray->removeAll(); };
        // A feature that filled the slot before this step keeps it. dropTargets_ then stays null,
        // which the wiring checks before it uses them.
        if (environment.services.dropTargeting == nullptr) {
            dropTargets_ = std::make_unique<FileTrayDropTargets>(*viewModel_);
            environment.services.dropTargeting = dropTargets_.get();
        }
    });
    // Needs the "fileTrayViewModel" step to have run, since the panel is built from *viewModel_.
    construction.add(QStringLiteral("fileTrayPanel"), [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        // Without a factory every part starts out null, and the checks below put inactive ones in
        // place, so the parts dereferenced further down are never null. showFailure alone may stay
        // empty.
        platform_ = makePlatform_ ? makePlatform_() : FileTrayPlatform {};
        // UI tests get the inactive previewer even when the platform supplied a real one; the
        // keyboard, mail and sharing follow the same rule.
        if (!platform_.previewer || environment.isRunningUITests) {
            platform_.previewer = std::make_unique<InactiveFilePreviewer>();
        }
        if (!platform_.keyboard || environment.isRunningUITests) {
            platform_.keyboard = std::make_unique<InactiveOverlayKeyboardFocus>();
        }
        if (!platform_.mail || environment.isRunningUITests) {
            platform_.mail = std::make_unique<InactiveMailClient>();
        }
        if (!platform_.sharing || environment.isRunningUITests) {
            platform_.sharing = std::make_unique<InactiveFileSharingServices>();
        }
        // Replaced only when absent, so UI tests keep the platform's thumbnails.
        if (!platform_.thumbnails) {
            platform_.thumbnails = std::make_unique<InactiveFileThumbnails>();
        }
        const UserDefaults& defaults = environment.defaults;
        // platform_ is declared ahead of the performer and the panel in the class, so it is
        // destroyed after both of them.
        quickActionPerformer_ = std::make_unique<FileQuickActionPerformer>(FileQuickActionPerformer::Dependencies {
            .mail = *platform_.mail,
            .sharing = *platform_.sharing,
            .homeFolder = QDir::homePath(),
            .stagingArea = PrivateTemporaryFolder::path(QStringLiteral("QuickActions")),
            .localized =
                [&defaults](const QString& key, const QStringList& arguments) {
                    // The lambda refers to the environment's own defaults, not to a copy, so they
                    // have to outlive the performer.
                    return SettingsText::fillPlaceholders(
                        L10n::app(defaults, key, key), QVariantList(arguments.cbegin(), arguments.cend()), QLocale());
                },
        });
        // Set, like the performer, before the panel is built, because the panel's makeQuickActions
        // callback dereferences both.
        scheduler_ = &environment.scheduler;
        dragOut_ = std::make_unique<FileTrayDragOut>();
        panel_ = std::make_unique<FileTrayPanelModel>(FileTrayPanelModel::Dependencies {
            .tray = *viewModel_,
            .settings = settings_->mediaAndFiles(),
            .notifications = environment.notifications,
            .previewer = *platform_.previewer,
            .dragOut = *dragOut_,
            .thumbnails = *platform_.thumbnails,
            .showFailure = platform_.showFailure,
            .makeQuickActions
            = [this](QuickActionsBarModel::Files files) { return makeQuickActionsBar(std::move(files)); },
        });
    });
}

std::unique_ptr<QuickActionsBarModel> FileTrayFeatureModule::makeQuickActionsBar(
    QuickActionsBarModel::Files files) const
{
    // Callable only after the "fileTrayPanel" step, as the performer and the scheduler are
    // dereferenced unchecked. The text closure captures the defaults pointer by value instead of
    // the module, and looks the text up on each call, so a count of 3 is worded by the defaults of
    // that moment.
    return std::make_unique<QuickActionsBarModel>(
        *quickActionPerformer_, *scheduler_, std::move(files), [defaults = defaults_](int count) {
            return SettingsText::fillPlaceholders(
                L10n::app(*defaults, QStringLiteral("quickActions.savedToICloud %lld"),
                    QStringLiteral("Copied %lld to the cloud drive")),
                {count}, QLocale());
        });
}

void FileTrayFeatureModule::showFileTray(NotchEventCoordinator& coordinator)
{
    NotchViewModel& notch = coordinator.notchViewModel();
    const MediaAndFilesSettingsStore& media = settings_->mediaAndFiles();
    // These checks come before either way of opening, so a request that fails one of them changes
    // nothing.
    if (notch.isLocked() || coordinator.isOnboardingActive() || viewModel_->isEmpty()
        || !media.isDragAndDropLiveActivityEnabled.value() || !media.isTrayLiveActivityEnabled.value()) {
        return;
    }
    const HomePageSettingsStore& home = settings_->homePage();
    // Both are required: the home page switched on and the File Shelf not among its disabled
    // pages. Otherwise the tray opens as its own content below.
    if (home.isHomePageLiveActivityEnabled.value() && !home.homePageDisabled.value().contains(HomePages::fileShelf)) {
        coordinator.perform(NotchEventCoordinator::Request::showFileShelfPage);
        return;
    }
    // Synced first, so the tray's live activity is brought up to date before the notch is told to
    // expand it by its ID.
    handler_->syncFileTrayLiveActivity(std::nullopt);
    notch.switchExpanded(TrayActiveNotchContent::contentID());
}

void FileTrayFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    using Phase = NotchFeatureWiring::Phase;
    wiring.add(Phase::handlers, QStringLiteral("dragAndDrop"), [this](NotchEventCoordinator& coordinator) {
        // Dereferences what the two construction steps stored, so neither may be skipped.
        handler_ = std::make_unique<NotchDragAndDropEventsHandler>(
            coordinator.notchViewModel(), *viewModel_, *panel_, *settings_, *defaults_, *notifications_);
        // Null when another feature supplied the drop targets; the handler then gets no zone
        // contents from here.
        if (dropTargets_) {
            dropTargets_->setHandler(handler_.get());
            // Only the dragging test is filled in. Its plain pointer stays valid for the handler's
            // whole life, since dropTargets_ is declared earlier and so destroyed later.
            handler_->setDropZoneContents(
                {.zoneState = {}, .airDrop = {}, .combined = {}, .isDraggingFile = [targets = dropTargets_.get()] {
                     return targets->isTargeted();
                 }});
        }
        keyboardHolder_ = std::make_unique<FileTrayKeyboardHolder>(
            coordinator.notchViewModel(), *platform_.keyboard, panel_->isShelfPageCurrent);
        // The closure holds this module and the coordinator by reference, so both must still exist
        // when a request arrives.
        coordinator.setRequestHandler(
            NotchEventCoordinator::Request::openFileShelf, [this, &coordinator] { showFileTray(coordinator); });
    });
    wiring.add(Phase::settingsObservations, QStringLiteral("dragAndDrop"), [this](NotchEventCoordinator& coordinator) {
        // Each subscription below copies handler_.get() as it is now; before the handlers phase
        // that would be null. The bag holding them is declared last in the class, so it is
        // destroyed before the handler.
        MediaAndFilesSettingsStore& media = settings_->mediaAndFiles();
        // The current value first, so the restored tray shows from the start.
        subscriptions_.add(media.isDragAndDropLiveActivityEnabled.subscribe(&coordinator,
            [handler = handler_.get()](bool isOn) {
                if (isOn) {
                    handler->refreshDragAndDropPresentation();
                    handler->syncFileTrayLiveActivity(std::nullopt);
                } else {
                    handler->hideAllDragAndDropActivities();
                }
            },
            {.dropDuplicates = true}));
        subscriptions_.add(media.dragAndDropActivityMode.subscribe(&coordinator,
            [handler = handler_.get()](DragAndDropActivityMode) {
                // The new mode is not passed along, as the handler was given the settings when it
                // was built.
                handler->refreshDragAndDropPresentation();
                handler->syncFileTrayLiveActivity(std::nullopt);
            },
            {.dropDuplicates = true}));
        subscriptions_.add(media.isAirDropLiveActivityEnabled.subscribe(&coordinator,
            [handler = handler_.get()](bool) { handler->refreshDragAndDropPresentation(); }, {.dropDuplicates = true}));
        subscriptions_.add(media.isTrayLiveActivityEnabled.subscribe(&coordinator,
            [handler = handler_.get(), notch = &coordinator.notchViewModel()](bool isOn) {
                if (isOn) {
                    handler->syncFileTrayLiveActivity(std::nullopt);
                } else {
                    // Hides the tray's activity alone, whereas the drag-and-drop switch above
                    // hides all of them.
                    notch->send(NotchState::hideLiveActivity(TrayActiveNotchContent::contentID()));
                }
            },
            {.dropDuplicates = true}));
    });
}

} // namespace larkspire
