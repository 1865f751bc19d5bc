// Entry of the lock-screen view tests: the views of
// "Larkspire.Features.LockScreen" over the program's lock-screen manager and
// settings, which "LockScreenManagerFixture" (import LarkspireTest) holds, and
// the program's now-playing view model, which "NowPlayingViewModelFixture" holds.

#include "Features/NowPlaying/Views/NowPlayingViewModelFixture.h"
#include "LockScreenManagerFixture.h"

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterType<larkspire::testing::LockScreenManagerFixture>(
            "LarkspireTest", 1, 0, "LockScreenManagerFixture");
        qmlRegisterType<larkspire::testing::NowPlayingViewModelFixture>(
            "LarkspireTest", 1, 0, "NowPlayingViewModelFixture");
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_lockscreen_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
