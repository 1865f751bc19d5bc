#pragma once

// The application delegate: creating it creates the composition root; when
// launching has finished it opens the local database, subscribes to the
// settings that move or hide the notch window, creates the notch window,
// starts the drag-reach and menu-bar reveal monitors, every feature's monitor
// by its settings and permission, and outside-click dismissal, observes
// screen, workspace and active-window changes, runs the first-launch
// onboarding check and starts lock monitoring: the notch window is withdrawn
// while the screen is locked and comes back once the unlock has settled. At
// termination it stops every monitor it started. Under tests it skips
// everything that touches windows or the desktop.

#include "App/AppContainer.h"
#include "App/FeatureMonitoringReconciler.h"
#include "App/GlobalClickMonitor.h"
#include "App/MenuBarMenu.h"
#include "App/MenuBarRevealMonitor.h"
#include "App/NotchDragReachMonitor.h"
#include "App/NotchExpandedViewPreloader.h"
#include "App/NotchPointerInteraction.h"
#include "App/NotchRootViewBinding.h"
#include "App/NotchViewCompilation.h"
#include "App/NotchViewModelWindowModel.h"
#include "App/NotchWindowController.h"
#include "App/NotchWindowShaper.h"
#include "App/OutsideClickDismissal.h"
#include "App/PointerDisplayFollower.h"
#include "App/Settings/SettingsWindowModels.h"
#include "App/SettingsWindowController.h"
#include "Foundation/Published.h"
#include "Shared/NotchSurface/NotchContextMenuPresenter.h"
#include "Shared/NotchSurface/NotchDropDestination.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>

#include <memory>
#include <optional>

namespace larkspire {

class NotchDropReregistration;

class UserDefaults;

class AppDelegate : public QObject {
    Q_OBJECT
public:
    // `keychainModulePath` as AppContainer's.
    AppDelegate(UserDefaults& defaults, std::optional<bool> isRunningUITests = std::nullopt,
        const std::optional<QString>& keychainModulePath = std::nullopt, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The one delegate of the running program.
    static AppDelegate* current();

    bool isRunningUITests() const { return isRunningUITests_; }
    AppContainer& container() { return *container_; }
    SettingsWindowController& settingsWindowController() { return *settingsWindowController_; }
    // The settings window's models; null before the window was first shown.
    SettingsWindowModels* settingsWindowModels() const { return settingsWindowModels_.get(); }
    NotchWindowController& notchWindowController() { return *windowController_; }
    OverlayPanelWindow* window() const { return windowController_->window(); }

    // How long the features' monitors wait for the notch's first frame at most.
    static constexpr int firstFrameWaitMilliseconds = 1000;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // A second start of the program: opens the settings window.
    bool applicationShouldHandleReopen();

    // What the tray menu does.
    MenuBarMenu::Commands menuBarCommands();

    // The notch's rectangle on screen (y down); none without a window or a size.
    std::optional<QRectF> activeNotchScreenRect() const;
    OutsideClickDismissal& outsideClickDismissal() { return *outsideClickDismissal_; }
    // Null until the notch view is installed.
    NotchContextMenuPresenter* contextMenuPresenter() const { return contextMenuPresenter_.get(); }
    // The notch views' engine, which the program's popups share; null until the notch view is installed.
    QQmlEngine* qmlEngine() const { return qmlEngine_.get(); }
    // Null without a notch window.
    const NotchPointerInteraction* pointerInteraction() const { return pointerInteraction_.get(); }
    void updateWindowFrame();

private:
    void observeDisplayLocationChanges();
    void observeFullscreenVisibilityChanges();
    void observeLockScreenWindowHandoff();
    void applyLockScreenWindowHandoff();
    void resetDropTargeting();
    void observeScreenChanges();
    void observeWorkspaceContextChanges();
    // The features' monitors start once the notch has drawn its first frame, or a
    // second after launch when it draws none by then (it starts hidden).
    void startFeatureMonitoringAfterTheFirstFrame(OverlayPanelWindow& notchWindow);
    void startFeatureMonitoring();
    void handleWorkspaceContextChange();
    void startDragReachMonitoring();
    void startMenuBarRevealMonitoring();
    void updateMenuBarRevealMonitoring();
    void observeOutsideClickDismissal();
    void installNotchRootView(OverlayPanelWindow& window);
    void installNotchPointerInteraction(OverlayPanelWindow& window);
    void installNotchWindowShaper(OverlayPanelWindow& window);
    NotchContextMenu::Commands notchContextMenuCommands();
    QVariantMap makeSettingsWindowModels(SettingsDeepLinkState& deepLinks);
    bool isFullscreenOnNotchScreen() const;

    bool isRunningUITests_;
    // Started before the container builds the features; the notch view takes
    // its engine over.
    NotchViewCompilation notchViewCompilation_;
    std::unique_ptr<AppContainer> container_;
    std::unique_ptr<QQmlEngine> qmlEngine_;
    // Made with the settings window; outlives it.
    std::unique_ptr<SettingsWindowModels> settingsWindowModels_;
    std::unique_ptr<SettingsWindowController> settingsWindowController_;
    NotchViewModelWindowModel windowModel_;
    // Declared before the window, so that they outlive the view bound to them.
    std::unique_ptr<NotchExpandedViewPreloader> expandedViewPreloader_;
    std::unique_ptr<NotchRootViewBinding> rootViewBinding_;
    std::unique_ptr<NotchContextMenuPresenter> contextMenuPresenter_;
    std::unique_ptr<NotchDropDestination> dropDestination_;
    std::unique_ptr<NotchWindowController> windowController_;
    std::unique_ptr<NotchPointerInteraction> pointerInteraction_;
    std::unique_ptr<NotchWindowShaper> windowShaper_;
    GlobalClickMonitor globalClickMonitor_;
    NotchDragReachMonitor dragReachMonitor_;
    // Marks the notch window a drop target again when the session comes back.
    std::unique_ptr<NotchDropReregistration> dropReregistration_;
    MenuBarRevealMonitor menuBarRevealMonitor_;
    PointerDisplayFollower pointerDisplayFollower_;
    std::unique_ptr<OutsideClickDismissal> outsideClickDismissal_;
    FeatureMonitoringReconciler featureMonitoring_;
    SubscriptionBag cancellables_;
    bool hasFinishedLaunching_ = false;
    bool hasRunFirstLaunchCheck_ = false;
    bool hasStartedFeatureMonitoring_ = false;
};

} // namespace larkspire
