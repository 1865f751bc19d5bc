#include "App/AppDelegate.h"

#include "Core/Foundation/Logging.h"
#include "Platform/Linux/AppRelauncher.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace larkspire {

LARKSPIRE_LOGGER(lcDelegate, "com.larkspire.app", "AppDelegate")

namespace {

QPointer<AppDelegate>& currentDelegate()
{
    static QPointer<AppDelegate> delegate;
    return delegate;
}

} // namespace

AppDelegate::AppDelegate(UserDefaults& defaults, std::optional<bool> isRunningUITests, QObject* parent)
    : QObject(parent), isRunningUITests_(AppContainer::resolveTestFlag(isRunningUITests)),
      container_(std::make_unique<AppContainer>(defaults, isRunningUITests_, std::nullopt)),
      settingsWindowController_(std::make_unique<SettingsWindowController>(
          container_->notifications(), QUrl(QStringLiteral("qrc:/App/Settings/SettingsWindowRoot.qml"))))
{
    currentDelegate() = this;
}

AppDelegate::~AppDelegate()
{
    if (SettingsWindowController::shared() == settingsWindowController_.get()) {
        SettingsWindowController::setShared(nullptr);
    }
}

AppDelegate* AppDelegate::current()
{
    return currentDelegate().data();
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (hasFinishedLaunching_) {
        return;
    }
    hasFinishedLaunching_ = true;
    if (!isRunningUITests_) {
        container_->localDataStore();
    }
    SettingsWindowController::setShared(settingsWindowController_.get());
    if (isRunningUITests_) {
        return;
    }
    observeScreenChanges();
    observeWorkspaceContextChanges();
}

void AppDelegate::applicationWillTerminate()
{
    cancellables_.clear();
    container_->workspaceContextMonitor().stop();
}

bool AppDelegate::applicationShouldHandleReopen()
{
    settingsWindowController_->showWindow();
    return false;
}

void AppDelegate::observeScreenChanges()
{
    const auto reframe = [this] { updateWindowFrame(); };
    const auto watchScreen = [this, reframe](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, reframe);
    };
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
    workspace.start();
}

void AppDelegate::handleWorkspaceContextChange()
{
    container_->scheduler().post([guard = QPointer(this)] {
        if (guard) {
            guard->updateWindowFrame();
        }
    });
}

void AppDelegate::updateWindowFrame() { }

MenuBarMenu::Commands AppDelegate::menuBarCommands()
{
    const QPointer<AppDelegate> guard(this);
    MenuBarMenu::Commands commands;
    commands.hasDelegate = [guard] { return !guard.isNull(); };
    commands.isHomePageLiveActivityEnabled = [] { return false; };
    commands.hasFloatingPlayer = [] { return false; };
    // Updates come with the system's packages, never from inside the program.
    commands.canCheckForUpdates = [] { return false; };
    commands.openLarkspire = [] { };
    commands.toggleFloatingPlayer = [] { };
    commands.checkForUpdates = [] { };
    commands.showSettings = [guard] {
        if (guard) {
            guard->settingsWindowController_->showWindow();
        }
    };
    commands.restart = [] { AppRelauncher().restartApp(); };
    commands.quit = [] { QCoreApplication::quit(); };
    return commands;
}

} // namespace larkspire
