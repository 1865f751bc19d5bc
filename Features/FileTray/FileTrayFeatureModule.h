#pragma once

// The file tray as the program assembles it: the one tray view model, built
// in the composition root's "fileTrayViewModel" step (it restores the stored
// tray at once, so every later reader sees it); the views' model; the tray's
// drop targets while no other feature offers any; the tray's part of the
// local-data reset; the events handler that shows "tray.active", following
// the drag-and-drop and tray switches; the quick actions of the tray and the
// basket; the keyboard for the notch window
// while the tray is open; the File Shelf home page; and the
// "LarkspireOpenFileShelf" request, which opens a tray that holds files, on
// the home pages' File Shelf page where it is one of them, else as
// "tray.active" (nothing while the screen is locked, on an empty tray or with
// the drag-and-drop or tray switch off).

#include "Core/FeatureServices/FeatureModule.h"
#include "Features/QuickActions/QuickActionsBarModel.h"
#include "Foundation/Subscription.h"

#include <functional>
#include <memory>

namespace larkspire {

class FilePreviewer;
class FileQuickActionPerformer;
class FileSharingServices;
class FileThumbnails;
class MailClient;
class NotchEventCoordinator;
class FileTrayDragOut;
class FileTrayDropTargets;
class FileTrayKeyboardHolder;
class FileTrayPanelModel;
class FileTrayViewModel;
class NotchDragAndDropEventsHandler;
class OverlayKeyboardFocus;
class UserDefaults;

struct FileTrayPlatform {
    std::unique_ptr<FilePreviewer> previewer;
    // The notch window's keyboard, taken while the tray is open.
    std::unique_ptr<OverlayKeyboardFocus> keyboard;
    // Shows a failure of something the user asked for (a copy that could not be kept).
    std::function<void(const QString& message)> showFailure;
    // What the quick actions send files with.
    std::unique_ptr<MailClient> mail;
    std::unique_ptr<FileSharingServices> sharing;
    // The desktop's thumbnails of the files that are not images; none: their type's icon.
    std::unique_ptr<FileThumbnails> thumbnails;
};

class FileTrayFeatureModule final : public FeatureModule {
public:
    using PlatformFactory = std::function<FileTrayPlatform()>;

    // `storageRootURL`: the tray's folder; empty: the data folder's "Larkspire/FileTray".
    explicit FileTrayFeatureModule(PlatformFactory makePlatform, QUrl storageRootURL = {});
    ~FileTrayFeatureModule() override;

    QString name() const override { return QStringLiteral("FileTray"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.FileTray"); }

    // The Drag&Drop section's page, and the tray's sub-page.
    std::optional<FeatureSettingsPage> settingsPage() const override;
    QList<FeatureSettingsPage> settingsSubPages() const override;
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    FileTrayViewModel* viewModel() const { return viewModel_.get(); }
    FileTrayPanelModel* panelModel() const { return panel_.get(); }
    NotchDragAndDropEventsHandler* handler() const { return handler_.get(); }
    // The one performer of the quick actions, for the tray's header and the basket.
    FileQuickActionPerformer* quickActionPerformer() const { return quickActionPerformer_.get(); }
    // A quick actions bar over the files it is given, with the one performer.
    std::unique_ptr<QuickActionsBarModel> makeQuickActionsBar(QuickActionsBarModel::Files files) const;
    FileTrayKeyboardHolder* keyboardHolder() const { return keyboardHolder_.get(); }

private:
    void showFileTray(NotchEventCoordinator& coordinator);

    PlatformFactory makePlatform_;
    QUrl storageRootURL_;
    FileTrayPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    const UserDefaults* defaults_ = nullptr;
    NotificationCenter* notifications_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    std::unique_ptr<FileTrayViewModel> viewModel_;
    std::unique_ptr<FileTrayDragOut> dragOut_;
    std::unique_ptr<FileQuickActionPerformer> quickActionPerformer_;
    std::unique_ptr<FileTrayPanelModel> panel_;
    std::unique_ptr<FileTrayDropTargets> dropTargets_;
    std::unique_ptr<NotchDragAndDropEventsHandler> handler_;
    std::unique_ptr<FileTrayKeyboardHolder> keyboardHolder_;
    Published<bool> holdsFiles_ {false};
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
