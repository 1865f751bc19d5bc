// Entry of the player view tests: the views of "Larkspire.Features.NowPlaying"
// over the program's view model, which "NowPlayingViewModelFixture" (import
// LarkspireTest) feeds, with the reduced motion a test sets through "TestMotion".

#include "NowPlayingViewModelFixture.h"

#include "Shared/Motion/QmlMotionPreferences.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"
#include "Support/TestMotionPreferences.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterType<larkspire::testing::NowPlayingViewModelFixture>(
            "LarkspireTest", 1, 0, "NowPlayingViewModelFixture");
        qmlRegisterSingletonType<larkspire::testing::TestMotionPreferences>("LarkspireTest", 1, 0, "TestMotion",
            [](QQmlEngine* engine, QJSEngine*) -> QObject* { return larkspire::QmlMotionPreferences::of(*engine); });
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::QmlMotionPreferences::provide(*engine, *new larkspire::testing::TestMotionPreferences(engine));
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_nowplaying_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
