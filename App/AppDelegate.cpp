/*
 * Runs the program's shell around the container. Construction wires the window controllers,
 * pointer monitors and settings window; launching then subscribes to changes, creates the notch
 * window, fills it with its QML view and starts the feature monitors after the first frame.
 * Changes of settings, screens, workspace and lock state lead to updateWindowFrame, which reframes
 * the window and refreshes fullscreen hiding. Many of them are posted to the scheduler first, with
 * a QPointer guard, so they act on settled state and not on a deleted delegate. Under tests no
 * notch window is made. Quitting drops the subscriptions, then stops the monitors.
 */
#include "App/AppDelegate.h"

#include "App/NotchDropReregistration.h"
#include "Platform/Linux/X11XdndAwareness.h"

#include "App/NotchScreenRect.h"
#include "App/StartUpTimeline.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"
#include "Foundation/AfterStartUp.h"
#include "Foundation/Logging.h"
#include "Platform/InactivePrivacyPermissionProbe.h"
#include "Platform/Linux/AppRelauncher.h"
#include "Platform/Linux/DesktopPlatform.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/LinuxPrivacyPermissionProbe.h"
#include "Shared/Motion/QmlMotionPreferences.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <memory>
#include <tuple>

namespace larkspire {

LARKSPIRE_LOGGER(lcDelegate, "larkspire.app.shell")

namespace {

// A QPointer turns null by itself when the delegate is destroyed, so the destructor has nothing to
// reset. As a function-local static it is made on the first call.
QPointer<AppDelegate>& currentDelegate()
{
    static QPointer<AppDelegate> delegate;
    return delegate;
}

// Shared by the early compilation and the later creation of the view; both must name the same
// file, or the early loading is of no use.
QUrl notchRootViewUrl()
{
    return QmlModuleImports::url(QStringLiteral("Larkspire.NotchSurface"), QStringLiteral("NotchRootView.qml"));
}

// Under tests there is no notch window.
NotchViewCompilation startNotchViewCompilation(bool isRunningUITests)
{
    // The empty result has no engine. That is enough, because installNotchRootView, which
    // dereferences it, is not reached under tests.
    if (isRunningUITests) {
        return {};
    }
    NotchViewCompilation compilation = NotchViewCompilation::start(notchRootViewUrl());
    StartUpTimeline::mark("QML engine");
    return compilation;
}

} // namespace

// Many initialisers read container_, and the container takes isRunningUITests_, so the class has
// to declare those two ahead of their users. The test flag is resolved once and handed on, which
// keeps delegate and container in agreement.
AppDelegate::AppDelegate(UserDefaults& defaults, std::optional<bool> isRunningUITests,
    const std::optional<QString>& keychainModulePath, QObject* parent)
    : QObject(parent),
      isRunningUITests_(AppContainer::resolveTestFlag(isRunningUITests)),
      notchViewCompilation_(startNotchViewCompilation(isRunningUITests_)),
      container_(std::make_unique<AppContainer>(
          defaults, isRunningUITests_, std::nullopt, makeFeatureModules(), keychainModulePath)),
      settingsWindowController_(std::make_unique<SettingsWindowController>(container_->notifications(),
          QmlModuleImports::url(QStringLiteral("Larkspire.SettingsWindow"), QStringLiteral("SettingsWindowRoot.qml")),
          [this](SettingsDeepLinkState& deepLinks) { return makeSettingsWindowModels(deepLinks); })),
      windowModel_(container_->notchViewModel()),
      globalClickMonitor_(DesktopPlatform::makePointerEventSource()),
      dragReachMonitor_(NotchDragReachMonitor::Dependencies {
          .pointer = DesktopPlatform::makePointerEventSource(),
          .pasteboard = DesktopPlatform::makeDragPasteboard(),
          .pointerLocation = [] { return std::optional<QPointF>(QCursor::pos()); },
          .screenFrames =
              [this] {
                  // Collected on each call, so screens that were plugged in or removed since the
                  // start are taken into account.
                  QList<QRectF> frames;
                  for (const ScreenDescription& screen : container_->screenProvider().screens()) {
                      frames.append(screen.frame);
                  }
                  return frames;
              },
          .scheduler = container_->scheduler(),
      }),
      menuBarRevealMonitor_(
          DesktopPlatform::makePointerEventSource(), [] { return std::optional<QPointF>(QCursor::pos()); }),
      pointerDisplayFollower_(container_->screenProvider(), container_->scheduler()),
      featureMonitoring_(FeatureMonitoringReconciler::Dependencies {
          .mediaAndFiles = container_->settingsViewModel().mediaAndFiles(),
          .connectivity = container_->settingsViewModel().connectivity(),
          .homePage = container_->settingsViewModel().homePage(),
          .features = container_->featureServices(),
          .fullDiskAccess = container_->fullDiskAccess(),
          .accessibility = container_->accessibilityTrust(),
          .scheduler = container_->scheduler(),
          .isRunningUITests = isRunningUITests_,
          .declaredMonitors = &container_->featureMonitors(),
      })
{
    // The callbacks below keep this reference into the container's settings, so the container must
    // outlive the window controller.
    ApplicationSettingsStore& application = container_->settingsViewModel().application();
    windowController_ = std::make_unique<NotchWindowController>(NotchWindowController::Dependencies {
        .model = windowModel_,
        .overlays = container_->overlayWindowSystem(),
        .skyLight = container_->skyLightOperator(),
        .scheduler = container_->scheduler(),
        .preferredScreen =
            [this, &application] {
                return container_->notchScreens().preferredNotchScreen(application.screenSelectionPreferences());
            },
        .firstScreen = [this]() -> std::optional<ScreenDescription> {
            // With no screen connected the list is empty and front() must not be called on it.
            const QList<ScreenDescription> screens = container_->screenProvider().screens();
            return screens.isEmpty() ? std::nullopt : std::optional(screens.front());
        },
        .isNotchHiddenInFullscreenEnabled
        = [&application] { return application.isNotchHiddenInFullscreenEnabled.value(); },
        .isDynamicIslandHiddenInFullscreenEnabled
        = [&application] { return application.isDynamicIslandHiddenInFullscreenEnabled.value(); },
    });
    NotchViewModel& viewModel = container_->notchViewModel();
    // The collapsed notch's bottom edge, which the settings window opens below.
    settingsWindowController_->setCoveredTop([this, &viewModel](const QScreen& screen) {
        // A result of 0 means nothing is covered: there is no notch window, it is hidden, or it is
        // on another screen.
        const OverlayPanelWindow* notchWindow = window();
        if (notchWindow == nullptr || !notchWindow->isVisible() || notchWindow->screen() != &screen) {
            return 0;
        }
        // Uses the base height, so an expanded notch does not push the settings window down. The
        // sum is rounded up: with y 0, a gap of 4 and a base height of 33.5 it is 37.5, and 38 is
        // returned, which keeps the half pixel uncovered.
        return static_cast<int>(std::ceil(
            notchWindow->y() + NotchScreenRect::topGap(viewModel.topInset()) + viewModel.notchModel().baseHeight));
    });
    outsideClickDismissal_ = std::make_unique<OutsideClickDismissal>(OutsideClickDismissal::Dependencies {
        .scheduler = container_->scheduler(),
        .clicks = globalClickMonitor_,
        .pointerLocation = [] { return QPointF(QCursor::pos()); },
        .isLiveActivityExpanded = [&viewModel] { return viewModel.notchModel().isLiveActivityExpanded; },
        // A click on the view beside the notch (the page indicator) is no click outside it.
        .activeNotchScreenRect = [this]() -> std::optional<QRectF> {
            // No value without a notch window. The shaper is checked apart from that, as it is
            // installed only after the window has been created.
            std::optional<QRectF> rect = activeNotchScreenRect();
            if (rect && windowShaper_ && window() != nullptr) {
                const QRect accessory = windowShaper_->accessoryRegion().boundingRect();
                if (!accessory.isEmpty()) {
                    // The accessory region is in window coordinates and is moved to screen
                    // coordinates before the two are joined. united() gives the bounding
                    // rectangle, so the space between counts as inside: a notch from x 860 to 1060
                    // and an accessory from 1070 to 1110 make one area from 860 to 1110.
                    rect = rect->united(QRectF(accessory.translated(window()->position())));
                }
            }
            return rect;
        },
        .handleOutsideClick = [&viewModel] { viewModel.engine().handleOutsideClick(); },
        .endTextInput =
            [this] {
                if (OverlayPanelWindow* notchWindow = window()) {
                    OverlayPanelWindow::endTextInput(*notchWindow);
                }
            },
        .isMenuPress
        = [this](quint64 time) { return contextMenuPresenter_ && contextMenuPresenter_->holdsPress(time); },
    });
    // Set last, so current() hands out this delegate only once its members are built.
    currentDelegate() = this;
}

// Withdraws the shared settings controller before it is destroyed, so later callers of shared()
// find null. The comparison leaves a controller set by someone else in place.
AppDelegate::~AppDelegate()
{
    if (SettingsWindowController::shared() == settingsWindowController_.get()) {
        SettingsWindowController::setShared(nullptr);
    }
}

// Builds a fresh set of models and returns the root properties for the window's QML. The
// assignment to settingsWindowModels_ destroys any earlier set, so nothing may hold on to the old
// models.
QVariantMap AppDelegate::makeSettingsWindowModels(SettingsDeepLinkState& deepLinks)
{
    std::shared_ptr<const PrivacyPermissionProbe> permissions;
    if (isRunningUITests_) {
        permissions = std::make_shared<InactivePrivacyPermissionProbe>();
    } else {
        permissions = std::make_shared<LinuxPrivacyPermissionProbe>(
            QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    }
    // Only a settings file has writes to save; other stores hold them already.
    auto* file = dynamic_cast<FileUserDefaults*>(&container_->defaults());
    settingsWindowModels_ = std::make_unique<SettingsWindowModels>(SettingsWindowModels::Dependencies {
        .settings = container_->settingsViewModel(),
        .displays = container_->notchScreens(),
        .screens = container_->screenProvider(),
        .permissions = std::move(permissions),
        .notifications = container_->notifications(),
        .deepLinks = deepLinks,
        .featurePages = container_->features().settingsPages(),
        .saveWrites = [file] { return file == nullptr || file->flush(); },
    });
    SettingsRootViewModel& root = settingsWindowModels_->root();
    // Called once by hand for the present state, then on each change. The root model is the
    // connection's context, so the connection ends with that model and the captured reference is
    // not used afterwards.
    const auto followUpdater
        = [this, &root] { root.setUpdateAvailable(container_->softwareUpdater().isUpdateAvailable()); };
    followUpdater();
    connect(&container_->softwareUpdater(), &SoftwareUpdater::changed, &root, followUpdater);
    return settingsWindowModels_->rootProperties();
}

AppDelegate* AppDelegate::current()
{
    return currentDelegate().data();
}

// Order matters here: the observers are connected before the window exists, the window is filled
// before the monitors that measure it start, and lock monitoring comes last. A second call returns
// at once.
void AppDelegate::applicationDidFinishLaunching()
{
    if (hasFinishedLaunching_) {
        return;
    }
    hasFinishedLaunching_ = true;
    if (!isRunningUITests_) {
        // Called for its effect: it opens the database now, unless a feature already did. A
        // failure is logged inside and leaves start-up running.
        container_->localDataStore();
    }
    observeDisplayLocationChanges();
    observeFullscreenVisibilityChanges();
    // Also posts a first hand-off for a later turn of the event loop, when the window created
    // below is there, so a session that is already locked withdraws it.
    observeLockScreenWindowHandoff();
    // From here on the container's callbacks find a settings window to open. It has to come before
    // the first-launch check at the end, since onboarding can ask for settings.
    SettingsWindowController::setShared(settingsWindowController_.get());
    // Tests go no further. With no first frame to lead to startFeatureMonitoring, the end of
    // start-up is announced here.
    if (isRunningUITests_) {
        container_->lockScreenManager().startMonitoring();
        AfterStartUp::end();
        return;
    }
    windowController_->createNotchWindow([this](OverlayPanelWindow& notchWindow) {
        // First of the installers: the shaper looks up items by name inside the view that this
        // call puts into the window.
        installNotchRootView(notchWindow);
        // The handler disconnects itself, but the connection's handle exists only after connect()
        // returns. The shared pointer lets the lambda read the value that is stored afterwards.
        auto firstFrame = std::make_shared<QMetaObject::Connection>();
        *firstFrame = connect(&notchWindow, &QQuickWindow::frameSwapped, this, [firstFrame] {
            StartUpTimeline::mark("first frame");
            disconnect(*firstFrame);
        });
        startFeatureMonitoringAfterTheFirstFrame(notchWindow);
        installNotchPointerInteraction(notchWindow);
        installNotchWindowShaper(notchWindow);
        dropReregistration_ = std::make_unique<NotchDropReregistration>(
            notchWindow, container_->scheduler(), QDBusConnection::systemBus(), &X11XdndAwareness::mark);
        dropReregistration_->start();
    });
    StartUpTimeline::mark("notch window shown");
    startDragReachMonitoring();
    startMenuBarRevealMonitoring();
    observeOutsideClickDismissal();
    observeScreenChanges();
    observeWorkspaceContextChanges();
    // The flag keeps the check to once per delegate. Fetching the coordinator builds it, with the
    // features' handlers, if nothing asked for it earlier.
    if (!hasRunFirstLaunchCheck_) {
        hasRunFirstLaunchCheck_ = true;
        container_->notchEventCoordinator().checkFirstLaunch();
    }
    // Started after the hand-off observers are connected, so no change reported by the monitoring
    // is missed.
    container_->lockScreenManager().startMonitoring();
}

void AppDelegate::startFeatureMonitoringAfterTheFirstFrame(OverlayPanelWindow& notchWindow)
{
    // None of them is needed for the first frame, and some first ask services
    // that take their time (the keyring, the calendar server, the sound server).
    // Queued: not inside the frame's own signal.
    connect(&notchWindow, &QQuickWindow::frameSwapped, this, &AppDelegate::startFeatureMonitoring,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Covers a window that never swaps a frame. Whichever comes first, frame or timer, starts the
    // monitors; the other one finds the flag set and returns.
    QTimer::singleShot(firstFrameWaitMilliseconds, this, &AppDelegate::startFeatureMonitoring);
}

void AppDelegate::startFeatureMonitoring()
{
    if (hasStartedFeatureMonitoring_) {
        return;
    }
    hasStartedFeatureMonitoring_ = true;
    featureMonitoring_.observeFeatureMonitoringChanges();
    StartUpTimeline::mark("feature monitors started");
    AfterStartUp::end();
}

// Stops what launching started, and also runs under tests, where parts of it were never created.
void AppDelegate::applicationWillTerminate()
{
    // Nothing starts after the end.
    hasStartedFeatureMonitoring_ = true;
    // Dropped before the monitors are stopped: a setting or model change arriving in between could
    // otherwise start one of them again, such as the pointer follower.
    cancellables_.clear();
    container_->lockScreenManager().stopMonitoring();
    container_->workspaceContextMonitor().stop();
    featureMonitoring_.stopFeatureMonitors();
    outsideClickDismissal_->stopOutsideClickMonitoring();
    dragReachMonitor_.stop();
    // Exists only once a notch window was created. The members stopped without a check are built
    // in the constructor or are plain members.
    if (dropReregistration_) {
        dropReregistration_->stop();
    }
    menuBarRevealMonitor_.stop();
    pointerDisplayFollower_.stop();
    windowController_->cancelPendingOrderOut();
    featureMonitoring_.stopNotificationMonitors();
}

bool AppDelegate::applicationShouldHandleReopen()
{
    settingsWindowController_->showWindow();
    return false;
}

void AppDelegate::updateWindowFrame()
{
    windowController_->updateWindowFrame();
    // Null until the root view is installed, so before that only the frame is updated. Hiding is
    // refreshed after the move because it depends on the screen the notch belongs to.
    if (rootViewBinding_) {
        rootViewBinding_->refreshFullscreenHiding();
    }
}

void AppDelegate::observeDisplayLocationChanges()
{
    ApplicationSettingsStore& application = container_->settingsViewModel().application();
    // The three display settings taken together, freed of repeated triples.
    using Triple = std::tuple<NotchDisplayLocation, QString, bool>;
    // Shared, because the handler is copied into three subscriptions and each copy must compare
    // with the same last value. It starts empty, so the first notification always gets through.
    auto lastTriple = std::make_shared<std::optional<Triple>>();
    const auto onDisplayInput = [this, &application, lastTriple] {
        const Triple triple {application.displayLocation.value(), application.preferredDisplayUUID.value(),
            application.isDisplayAutoSwitchEnabled.value()};
        // dropDuplicates filters each setting alone; this compares them as a group. Turning
        // automatic switching on gives a new triple and one reframe, while a notification that
        // finds all three values unchanged ends here.
        if (*lastTriple == triple) {
            return;
        }
        *lastTriple = triple;
        updateWindowFrame();
    };
    cancellables_.add(application.displayLocation.subscribe(
        this, [onDisplayInput](const auto&) { onDisplayInput(); }, {.dropDuplicates = true}));
    cancellables_.add(application.preferredDisplayUUID.subscribe(
        this, [onDisplayInput](const auto&) { onDisplayInput(); }, {.dropDuplicates = true}));
    cancellables_.add(application.isDisplayAutoSwitchEnabled.subscribe(
        this, [onDisplayInput](const auto&) { onDisplayInput(); }, {.dropDuplicates = true}));
    // A second subscription to the same setting, which only starts and stops the pointer follower.
    cancellables_.add(application.displayLocation.subscribe(this,
        [this](NotchDisplayLocation location) {
            if (isRunningUITests_) {
                return;
            }
            // Following the pointer belongs to this one location; a change to another stops it.
            if (location != NotchDisplayLocation::pointer) {
                pointerDisplayFollower_.stop();
                return;
            }
            // Answers false when the window was left where it is. An expanded live activity stays
            // on its screen even if the pointer goes to another one.
            pointerDisplayFollower_.start([this] {
                if (container_->notchViewModel().isDisplayingExpandedLiveActivity()) {
                    return false;
                }
                updateWindowFrame();
                return true;
            });
        },
        {.dropDuplicates = true}));
}

void AppDelegate::observeFullscreenVisibilityChanges()
{
    ApplicationSettingsStore& application = container_->settingsViewModel().application();
    const auto reframeLater = [this] {
        // Posted, so the frame is computed after the change has run its course. A posted call no
        // longer has the connection's context to protect it, so it checks the guard before it
        // touches the delegate.
        container_->scheduler().post([this, guard = QPointer(this)] {
            if (guard) {
                updateWindowFrame();
            }
        });
    };
    cancellables_.add(application.isNotchHiddenInFullscreenEnabled.subscribe(
        this, [reframeLater](bool) { reframeLater(); }, {.dropDuplicates = true}));
    cancellables_.add(application.isDynamicIslandHiddenInFullscreenEnabled.subscribe(
        this, [reframeLater](bool) { reframeLater(); }, {.dropDuplicates = true}));
    connect(&container_->notchViewModel(), &NotchViewModel::hasDisplayedContentChanged, this, reframeLater);
}

void AppDelegate::observeLockScreenWindowHandoff()
{
    LockScreenManager& lock = container_->lockScreenManager();
    // On the next turn, once the window exists (at start-up) and the flags have settled.
    const auto handoffLater = [this] {
        container_->scheduler().post([this, guard = QPointer(this)] {
            if (guard) {
                applyLockScreenWindowHandoff();
            }
        });
    };
    // The hand-off reads the lock state when it runs, not when the signal came, so several signals
    // in one turn just repeat the same decision.
    connect(&lock, &LockScreenManager::isLockedChanged, this, handoffLater);
    connect(&lock, &LockScreenManager::isPreparingLockChanged, this, handoffLater);
    // The hand-off does not read this flag itself, but a change of it while unlocked still brings
    // a reframe.
    connect(&lock, &LockScreenManager::isLockIdleChanged, this, handoffLater);
    handoffLater();
}

// Compares the lock state with the window's suspension and acts only where they differ, so it may
// be called as often as needed.
void AppDelegate::applyLockScreenWindowHandoff()
{
    if (isRunningUITests_) {
        return;
    }
    // Nothing of ours stands above a locker, so the notch is withdrawn while locked
    // or preparing to lock; it comes back as soon as both end, and shows the open
    // lock there while the unlock settles.
    const LockScreenManager& lock = container_->lockScreenManager();
    // Traced through a lock: "preparing" suspends the window, "locked" then finds it suspended and
    // does nothing more, and once both flags are false the branch below restores it.
    if (lock.isLocked() || lock.isPreparingLock()) {
        if (window() != nullptr && !windowController_->isPrimaryWindowSuspendedForLock()) {
            windowController_->suspendPrimaryWindowForLock();
            resetDropTargeting();
        }
        return;
    }
    // Only the first call after the lock restores the window; later ones find it active and just
    // reframe it.
    if (windowController_->isPrimaryWindowSuspendedForLock()) {
        windowController_->restorePrimaryWindowForUnlockTransition();
        resetDropTargeting();
    } else {
        updateWindowFrame();
    }
}

// A drag that was over the notch when the screen locked ends there.
void AppDelegate::resetDropTargeting()
{
    // The registry's pointer is null when no feature takes drops.
    if (NotchDropTargeting* dropTargeting = container_->featureServices().dropTargeting) {
        dropTargeting->endTargeting();
    }
}

void AppDelegate::observeScreenChanges()
{
    // geometryChanged belongs to each single screen, so the present screens are connected one by
    // one and later ones as they are added. Connections of a removed screen go with its QScreen
    // object.
    const auto reframe = [this] { updateWindowFrame(); };
    const auto watchScreen
        = [this, reframe](QScreen* screen) { connect(screen, &QScreen::geometryChanged, this, reframe); };
    for (QScreen* screen : QGuiApplication::screens()) {
        watchScreen(screen);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [watchScreen, reframe](QScreen* screen) {
        watchScreen(screen);
        reframe();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, reframe);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, reframe);
}

void AppDelegate::observeWorkspaceContextChanges()
{
    WorkspaceContextMonitor& workspace = container_->workspaceContextMonitor();
    connect(&workspace, &WorkspaceContextMonitor::activeSpaceChanged, this, [this] { handleWorkspaceContextChange(); });
    connect(&workspace, &WorkspaceContextMonitor::activeApplicationChanged, this,
        [this] { handleWorkspaceContextChange(); });
    // A window going fullscreen (or leaving it) changes what the notch hides.
    connect(&workspace, &WorkspaceContextMonitor::activeWindowStateChanged, this,
        [this] { handleWorkspaceContextChange(); });
    // Started after the three signals are connected, so nothing reported during the start is lost.
    workspace.start();
}

void AppDelegate::handleWorkspaceContextChange()
{
    // By the time the posted call runs the delegate or the window may be gone, so both are checked
    // then and not now.
    container_->scheduler().post([this, guard = QPointer(this)] {
        if (guard && window() != nullptr) {
            updateWindowFrame();
        }
    });
}

// The window's geometry is only the starting point; the interactive size and the top inset narrow
// it to the notch itself. Outside clicks, pointer handling and drag reach all use this one
// rectangle, so they agree on where the notch is.
std::optional<QRectF> AppDelegate::activeNotchScreenRect() const
{
    const OverlayPanelWindow* notchWindow = window();
    if (notchWindow == nullptr) {
        return std::nullopt;
    }
    const NotchViewModel& viewModel = container_->notchViewModel();
    return NotchScreenRect::active(
        QRectF(notchWindow->geometry()), viewModel.interactiveNotchSize(), viewModel.topInset());
}

void AppDelegate::installNotchWindowShaper(OverlayPanelWindow& notchWindow)
{
    // findChild searches the tree of QObject parents by objectName and gives null when no item has
    // that name, so renaming either item in QML loses it here without an error.
    windowShaper_ = std::make_unique<NotchWindowShaper>(NotchWindowShaper::Dependencies {
        .window = notchWindow,
        .viewModel = container_->notchViewModel(),
        .overlays = container_->overlayWindowSystem(),
        .surface = notchWindow.contentItem()->findChild<QQuickItem*>(QStringLiteral("notchSurface")),
        .accessory = notchWindow.contentItem()->findChild<QQuickItem*>(QStringLiteral("notchAccessory")),
        .resizeWindow = [this](QSize size) { windowController_->setWindowSize(size); },
    });
}

// Creates the QML view and everything it is given. The inputs are filled before the component is
// created, so the first evaluation of the bindings already sees the menu, the drop destination and
// the accessory.
void AppDelegate::installNotchRootView(OverlayPanelWindow& notchWindow)
{
    StartUpTimeline::mark("notch window");
    // Takes the engine out of the compilation, which leaves that pointer empty. A second run would
    // dereference null on the next line, so this method may run only once.
    qmlEngine_ = std::move(notchViewCompilation_.engine);
    // Provided before any view is created on the engine, as bindings are evaluated during
    // creation.
    QmlMotionPreferences::provide(*qmlEngine_, container_->motionPreferences());
    expandedViewPreloader_ = std::make_unique<NotchExpandedViewPreloader>(*qmlEngine_, container_->notchViewModel());
    rootViewBinding_ = std::make_unique<NotchRootViewBinding>(container_->settingsViewModel().application(),
        container_->notchViewModel(), [this] { return isFullscreenOnNotchScreen(); });
    contextMenuPresenter_ = std::make_unique<NotchContextMenuPresenter>(
        NotchContextMenu(container_->settingsViewModel(), container_->notifications(), notchContextMenuCommands()),
        *qmlEngine_);
    rootViewBinding_->inputs().setContextMenu(contextMenuPresenter_.get());
    // The drop target is looked up in the registry at each use and may be null.
    dropDestination_ = std::make_unique<NotchDropDestination>(container_->settingsViewModel().mediaAndFiles(),
        [&features = container_->featureServices()] { return features.dropTargeting; });
    rootViewBinding_->inputs().setDropDestination(dropDestination_.get());
    const NotchViewDescription& accessory = container_->featureServices().notchAccessory;
    rootViewBinding_->inputs().setAccessory(accessory.component, accessory.model);
    // Waits for what is left of the view's loading.
    QQmlComponent component(qmlEngine_.get(), notchRootViewUrl());
    // Initial properties are set before the bindings are evaluated, so the view never runs with an
    // empty view model. The caller owns the returned object.
    QObject* root = component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&container_->notchViewModel()))},
            {QStringLiteral("inputs"), QVariant::fromValue(&rootViewBinding_->inputs())}});
    // No longer needed once the root has been created or has failed.
    notchViewCompilation_.view.reset();
    StartUpTimeline::mark("notch views");
    auto* item = qobject_cast<QQuickItem*>(root);
    // Covers two cases: creation failed and root is null, where delete does nothing, or the root
    // is no visual item and must be deleted here because nobody else owns it.
    if (item == nullptr) {
        qCCritical(lcDelegate) << "the notch view could not be created:" << component.errorString();
        delete root;
        return;
    }
    // Two parents for two purposes: the QObject parent owns the item and makes its children
    // reachable for findChild, while the parent item puts it into the window's scene.
    item->setParent(notchWindow.contentItem());
    item->setParentItem(notchWindow.contentItem());
    item->setSize(notchWindow.contentItem()->size());
    // Width and height are followed separately, each time setting the full size. The item is the
    // context, so the connection ends when it is destroyed.
    connect(notchWindow.contentItem(), &QQuickItem::widthChanged, item,
        [item, &notchWindow] { item->setSize(notchWindow.contentItem()->size()); });
    connect(notchWindow.contentItem(), &QQuickItem::heightChanged, item,
        [item, &notchWindow] { item->setSize(notchWindow.contentItem()->size()); });
}

void AppDelegate::installNotchPointerInteraction(OverlayPanelWindow& notchWindow)
{
    // The shaper is installed after this object, so the callback tests it on each call; until then
    // no point lies on the accessory. The accessory test takes points in window coordinates and
    // rounds them: (10.6, 4.2) is tested as (11, 4).
    pointerInteraction_ = std::make_unique<NotchPointerInteraction>(NotchPointerInteraction::Dependencies {
        .window = notchWindow,
        .viewModel = container_->notchViewModel(),
        .settings = container_->settingsViewModel().notchSettings(),
        .scheduler = container_->scheduler(),
        .notifications = container_->notifications(),
        .motion = container_->motionPreferences(),
        .activeNotchScreenRect = [this] { return activeNotchScreenRect(); },
        .isOverAccessory
        = [this](QPointF point) { return windowShaper_ && windowShaper_->accessoryRegion().contains(point.toPoint()); },
        .isMenuOpen = [this] { return contextMenuPresenter_ && contextMenuPresenter_->menuWindow() != nullptr; },
        .judgesPointerByCrossings = container_->overlayWindowSystem().isNestedInWaylandDesktop(),
    });
    if (container_->overlayWindowSystem().isNestedInWaylandDesktop()) {
        connect(&pointerInteraction_->presence(), &NotchWindowPointerPresence::stayedAway, this, [this, &notchWindow] {
            // XWayland keeps the pointer where it last saw it: a pointer that left
            // the window yet still lies on it went on to a Wayland window.
            const bool isMenuOpen = contextMenuPresenter_ && contextMenuPresenter_->menuWindow() != nullptr;
            // An open menu can hold the pointer without the user having gone elsewhere, so the
            // notch is not dismissed then.
            if (!isMenuOpen && notchWindow.geometry().contains(QCursor::pos())) {
                outsideClickDismissal_->handlePointerGoneToUnseenWindow();
            }
        });
    }
}

bool AppDelegate::isFullscreenOnNotchScreen() const
{
    const ApplicationSettingsStore& application = container_->settingsViewModel().application();
    const std::optional<ScreenDescription> screen
        = container_->notchScreens().preferredNotchScreen(application.screenSelectionPreferences());
    // The screen is found by the centre of the frame: a 1920 by 1080 screen starting at x 1920 is
    // looked up at (2880, 540). Without a preferred screen the primary one is used, and with no
    // screen at all the answer is false.
    const QScreen* qtScreen
        = screen ? QGuiApplication::screenAt(screen->frame.center().toPoint()) : QGuiApplication::primaryScreen();
    return qtScreen != nullptr && container_->skyLightOperator().isFullscreenSpaceActive(*qtScreen);
}

void AppDelegate::startDragReachMonitoring()
{
    const QPointer<AppDelegate> guard(this);
    FeatureServiceRegistry& features = container_->featureServices();
    // The callbacks test the guard first, because the registry they refer to belongs to the
    // container and may go with the delegate.
    dragReachMonitor_.start({
        .notchRect = [this, guard]() -> std::optional<QRectF> {
            if (!guard) {
                return std::nullopt;
            }
            const NotchViewModel& viewModel = container_->notchViewModel();
            // Without a rectangle there is nothing for a drag to reach: while locked, with the
            // drag-and-drop activity turned off, or with the notch already expanded. It is judged
            // at each call, so a changed setting needs no restart of the monitor.
            if (viewModel.isLocked()
                || !container_->settingsViewModel().mediaAndFiles().isDragAndDropLiveActivityEnabled.value()
                || viewModel.notchModel().isLiveActivityExpanded) {
                return std::nullopt;
            }
            return activeNotchScreenRect();
        },
        .onReach =
            [guard, &features] {
                if (guard && features.dropTargeting) {
                    features.dropTargeting->beginTargeting();
                }
            },
        .onDragEnded =
            [guard, &features] {
                // A drag that never came near the notch ends as well, so only a targeting that has
                // begun is ended.
                if (guard && features.dropTargeting && features.dropTargeting->isTargeted()) {
                    features.dropTargeting->endTargeting();
                }
            },
    });
}

void AppDelegate::startMenuBarRevealMonitoring()
{
    NotchViewModel& viewModel = container_->notchViewModel();
    // Posted, so the decision is made on the view model after the change is complete and not in
    // the middle of its signal.
    const auto updateLater = [this] {
        container_->scheduler().post([this, guard = QPointer(this)] {
            if (guard) {
                updateMenuBarRevealMonitoring();
            }
        });
    };
    cancellables_.add(
        viewModel.notchModelPublisher().subscribe(this, [updateLater](const NotchModel&) { updateLater(); }));
    connect(&viewModel, &NotchViewModel::isLockedChanged, this, updateLater);
    connect(&viewModel, &NotchViewModel::isActivityPresentationHiddenChanged, this, updateLater);
}

void AppDelegate::updateMenuBarRevealMonitoring()
{
    NotchViewModel& viewModel = container_->notchViewModel();
    // The optional width acts as the switch: no value means no activity reaches over the menu bar,
    // so there is nothing to reveal.
    if (!viewModel.menuBarCoveringActivityWidth()) {
        menuBarRevealMonitor_.stop();
        return;
    }
    // Reached again on each posted update while there is a width, not only on the first. The
    // geometry is a callback, so the monitor gets the present frame and model each time it asks.
    menuBarRevealMonitor_.start(
        [this, guard = QPointer(this)]() -> std::optional<MenuBarRevealMonitor::Geometry> {
            if (!guard || window() == nullptr) {
                return std::nullopt;
            }
            const NotchViewModel& model = container_->notchViewModel();
            const std::optional<double> activityWidth = model.menuBarCoveringActivityWidth();
            // Tested again, as the activity may have ended between the start and this call.
            if (!activityWidth) {
                return std::nullopt;
            }
            const QRect frame = window()->geometry();
            const double top = frame.top() + NotchScreenRect::topGap(model.topInset());
            // The conversion to QRectF gives the true centre: a frame 600 wide at x 660 has its
            // centre at 960, whereas the integer QRect::center() would give 959.
            return MenuBarRevealMonitor::Geometry {QPointF(QRectF(frame).center().x(), top),
                model.notchModel().baseWidth, *activityWidth, model.notchModel().baseHeight};
        },
        [&viewModel](bool revealed) { viewModel.setMenuBarRevealed(revealed); });
}

void AppDelegate::observeOutsideClickDismissal()
{
    // The publisher also reports changes that have nothing to do with expansion, so the same value
    // can be passed on several times in a row.
    cancellables_.add(container_->notchViewModel().notchModelPublisher().subscribe(this,
        [this](const NotchModel& model) { outsideClickDismissal_->expansionChanged(model.isLiveActivityExpanded); }));
}

MenuBarMenu::Commands AppDelegate::menuBarCommands()
{
    // The commands are plain function objects that a menu may keep longer than the delegate lives.
    // Those that use the delegate test the guard first: a question then answers false and an
    // action does nothing.
    const QPointer<AppDelegate> guard(this);
    MenuBarMenu::Commands commands;
    commands.hasDelegate = [guard] { return !guard.isNull(); };
    commands.isHomePageLiveActivityEnabled = [this, guard] {
        return guard && container_->settingsViewModel().homePage().isHomePageLiveActivityEnabled.value();
    };
    // Needs no guard, because it asks the player's own current instance and not the delegate.
    commands.hasFloatingPlayer = [] { return FloatingPlayerController::current() != nullptr; };
    // Updates come with the system's packages: the inactive framework never lets a check start.
    commands.canCheckForUpdates = [this, guard] { return guard && container_->softwareUpdater().canCheckForUpdates(); };
    commands.openLarkspire = [this, guard] {
        if (guard) {
            // The notch takes no focus; the settings window activates itself when it opens.
            container_->notchEventCoordinator().openLarkspire();
        }
    };
    commands.toggleFloatingPlayer = [] {
        if (FloatingPlayerController* floatingPlayer = FloatingPlayerController::current()) {
            floatingPlayer->toggle();
        }
    };
    commands.checkForUpdates = [this, guard] {
        if (guard) {
            container_->softwareUpdater().checkForUpdates();
        }
    };
    commands.showSettings = [this, guard] {
        if (guard) {
            settingsWindowController_->showWindow();
        }
    };
    // Restarting and quitting use nothing of the delegate, so they work even when it is gone.
    commands.restart = [] { AppRelauncher().restartApp(); };
    commands.quit = [] { QCoreApplication::quit(); };
    return commands;
}

// The notch's context menu offers the tray menu's program commands.
NotchContextMenu::Commands AppDelegate::notchContextMenuCommands()
{
    // The function objects are copied out of this local with their guards, so both menus behave
    // alike and nothing refers to the local after the return.
    MenuBarMenu::Commands menuBar = menuBarCommands();
    return NotchContextMenu::Commands {
        .canCheckForUpdates = menuBar.canCheckForUpdates,
        .checkForUpdates = menuBar.checkForUpdates,
        .showSettings = menuBar.showSettings,
        .restart = menuBar.restart,
        .quit = menuBar.quit,
    };
}

} // namespace larkspire
