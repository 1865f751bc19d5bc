#include "App/AppDelegate.h"
#include "App/DisplayCheck.h"
#include "App/MenuBarItem.h"
#include "Platform/Linux/AppRelauncher.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/SingleInstanceLock.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    using namespace larkspire;
    if (const auto problem = DisplayCheck::problemForStart(); !problem.isEmpty()) {
        std::fprintf(stderr, "larkspire: %s\n", problem.toLocal8Bit().constData());
        return 2;
    }
    // A relaunch waits for the instance it replaces to end; its children do not inherit the wish.
    const bool awaitsLock = qEnvironmentVariableIsSet(AppRelauncher::awaitLockVariable);
    qunsetenv(AppRelauncher::awaitLockVariable);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Larkspire"));
    QApplication::setOrganizationDomain(QStringLiteral("tamberlowen.com"));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstanceLock instanceLock;
    if (!instanceLock.tryAcquire(awaitsLock ? AppRelauncher::awaitLockMilliseconds : 0)) {
        std::fprintf(stderr, "larkspire: Larkspire is already running\n");
        return 0;
    }

    FileUserDefaults defaults(FileUserDefaults::defaultFilePath(), QApplication::arguments());
    AppDelegate delegate(defaults);
    MenuBarItem menuBarItem(
        defaults, MenuBarMenu(defaults, delegate.container().notifications(), delegate.menuBarCommands()));
    QObject::connect(
        &app, &QCoreApplication::aboutToQuit, &delegate, [&delegate] { delegate.applicationWillTerminate(); });
    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
