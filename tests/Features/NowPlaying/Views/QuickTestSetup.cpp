// Entry of the player view tests: the views of "Larkspire.Features.NowPlaying"
// over the program's view model, which "NowPlayingViewModelFixture" (import
// LarkspireTest) feeds, with the reduced motion a test sets through "TestMotion".

#include "NowPlayingViewModelFixture.h"

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"
#include "Support/TestMotionSetup.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterType<larkspire::testing::NowPlayingViewModelFixture>(
            "LarkspireTest", 1, 0, "NowPlayingViewModelFixture");
        larkspire::testing::registerTestMotion();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::provideTestMotion(*engine);
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_nowplaying_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
