#include "App/AppDelegate.h"
#include "App/DisplayCheck.h"
#include "App/MenuBarItem.h"
#include "App/MenuBarMenuPopup.h"
#include "App/PlatformStartGuard.h"
#include "App/ProgramIdentity.h"
#include "App/StartUpTimeline.h"
#include "App/WindowFrameCounter.h"
#include "Foundation/AfterStartUp.h"
#include "Platform/Linux/AppRelauncher.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/QmlDiskCacheFolder.h"
#include "Platform/Linux/RunningInstanceActivator.h"
#include "Platform/Linux/SessionBusApplicationService.h"
#include "Platform/Linux/SingleInstanceLock.h"
#include "Platform/Linux/StatusNotifierItem.h"
#include "Platform/Linux/TerminationSignalQuit.h"
#include "Platform/Linux/XdgBaseDirectories.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <optional>

#include <malloc.h>
#include <sys/stat.h>

// First of the program's own static initialisers: the libraries are loaded,
// relocated and initialised.
[[gnu::constructor(101)]] static void markProgramInitialisersBegin()
{
    larkspire::StartUpTimeline::mark("program initialisers");
}

int main(int argc, char* argv[])
{
    using namespace larkspire;
    StartUpTimeline::mark("main");
    // Before any thread starts: the program's threads are many and mostly idle.
    // glibc would give each thread that allocates an arena of its own (up to
    // eight a core), each keeping what was freed in it apart from the others.
    ::mallopt(M_ARENA_MAX, 2);
    // Before any thread starts: the files Qt makes for itself (its shader
    // cache among them) take their modes from the umask alone, and none that
    // this process makes may be writable by anyone else, whatever the umask.
    ::umask(::umask(0) | S_IWGRP | S_IWOTH);
    // Before Qt reads them: a relative path would land beside wherever the program was started.
    XdgBaseDirectories::ignoreRelativePaths();
    if (auto problem = DisplayCheck::problemForStart();
        !problem.isEmpty() || !(problem = DisplayCheck::problemReachingDisplay()).isEmpty()) {
        std::fprintf(stderr, "larkspire: %s\n", problem.toLocal8Bit().constData());
        return 2;
    }
    // A relaunch waits for the instance it replaces to end; its children do not inherit the wish.
    const bool awaitsLock = qEnvironmentVariableIsSet(AppRelauncher::awaitLockVariable);
    qunsetenv(AppRelauncher::awaitLockVariable);

    // Asked for only while Qt starts: programs we start choose their own platform.
    const bool needsX11Platform = DisplayCheck::needsX11Platform();
    const std::optional<QByteArray> askedPlatform
        = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? std::optional(qgetenv("QT_QPA_PLATFORM")) : std::nullopt;
    if (const QString notice = DisplayCheck::waylandTakenOverNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "larkspire: %s\n", notice.toLocal8Bit().constData());
    }
    if (needsX11Platform) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // The notch and the settings are small 2D scenes: Qt Quick's software renderer
    // draws them without loading an OpenGL stack (on machines without a GPU driver
    // an LLVM-backed one), which more than halves the program's memory and threads.
    // Qt reads the variable when it makes its first window; it is withdrawn after
    // that so that programs we start keep their own OpenGL.
    const bool choosesRenderer = !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION");
    if (choosesRenderer) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    std::optional<PlatformStartGuard> platformGuard(std::in_place);
    QGuiApplication app(argc, argv);
    platformGuard.reset();
    WindowFrameCounter::countEveryWindowWhenLogged();
    StartUpTimeline::mark("application");
    AfterStartUp::begin();
    if (needsX11Platform) {
        if (askedPlatform) {
            qputenv("QT_QPA_PLATFORM", *askedPlatform);
        } else {
            qunsetenv("QT_QPA_PLATFORM");
        }
    }
    QGuiApplication::setApplicationName(QStringLiteral("Larkspire"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("tamberlowen.com"));
    QGuiApplication::setDesktopFileName(ProgramIdentity::desktopId());
    // The icon of every window of ours without one of its own, read once the first frame is drawn.
    AfterStartUp::run(&app, [] { QGuiApplication::setWindowIcon(ProgramIdentity::icon()); });
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QmlDiskCacheFolder::prepare();

    // A second start is a re-open: the running instance shows its settings window.
    const auto handOverToTheRunningInstance = [] {
        const RunningInstanceActivator::Result result
            = RunningInstanceActivator(QDBusConnection::sessionBus()).activate();
        if (!result.isAnswered) {
            std::fprintf(
                stderr, "larkspire: Larkspire is already running, but %s\n", result.failure.toLocal8Bit().constData());
            return 1;
        }
        std::fprintf(stderr, "larkspire: Larkspire is already running; its settings window is shown\n");
        return 0;
    };
    const int waitMilliseconds = awaitsLock ? AppRelauncher::awaitLockMilliseconds : 0;
    SingleInstanceLock instanceLock;
    if (!instanceLock.tryAcquire(waitMilliseconds)) {
        return handOverToTheRunningInstance();
    }
    // The bus name decides who runs: an instance with another runtime folder, or
    // whose lock file was removed, still owns it.
    AppDelegate* reopened = nullptr;
    SessionBusApplicationService busService(QDBusConnection::sessionBus(), [&reopened] {
        if (reopened != nullptr) {
            reopened->applicationShouldHandleReopen();
        }
    });
    if (busService.registerOnBus(waitMilliseconds) == SessionBusApplicationService::Registration::nameTaken) {
        return handOverToTheRunningInstance();
    }

    FileUserDefaults defaults(FileUserDefaults::defaultFilePath(), QGuiApplication::arguments());
    StartUpTimeline::mark("single instance and settings");
    AppDelegate delegate(defaults);
    StartUpTimeline::mark("features constructed");
    reopened = &delegate;
    QObject::connect(
        &app, &QCoreApplication::aboutToQuit, &delegate, [&delegate] { delegate.applicationWillTerminate(); });
    delegate.applicationDidFinishLaunching();
    StartUpTimeline::mark("launch finished");
    // After the notch window: the menu-bar item's icon and its bus registrations
    // need not hold the notch back.
    MenuBarMenuPopup trayPopup([&delegate] { return delegate.qmlEngine(); });
    MenuBarItem menuBarItem(defaults,
        MenuBarMenu(defaults, delegate.container().notifications(), delegate.menuBarCommands()),
        std::make_unique<StatusNotifierItem>(
            QDBusConnection::sessionBus(), QStringLiteral("Larkspire"), QStringLiteral(":/App/Resources/TrayIcon.svg")),
        [&trayPopup](const QList<MenuBarMenuItem>& items) { trayPopup.popUp(items, QCursor::pos()); });
    StartUpTimeline::mark("menu bar item");
    if (choosesRenderer) {
        qunsetenv("QT_XCB_GL_INTEGRATION");
    }
    const TerminationSignalQuit terminationSignalQuit([] { QCoreApplication::quit(); });
    return QGuiApplication::exec();
}
