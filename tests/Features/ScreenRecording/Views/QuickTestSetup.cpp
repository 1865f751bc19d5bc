// Entry of the screen recording's view tests: the views of
// "Larkspire.Features.ScreenRecording", drawn with the software renderer as the
// program draws them, with the reduced motion a test sets through "TestMotion"
// (import LarkspireTest). A QML warning fails the test that prints it.

#include "Shared/Motion/QmlMotionPreferences.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"
#include "Support/TestMotionPreferences.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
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

QUICK_TEST_MAIN_WITH_SETUP(larkspire_screenrecording_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
