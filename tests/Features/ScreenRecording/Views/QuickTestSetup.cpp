// Entry of the screen recording's view tests: the views of
// "Larkspire.Features.ScreenRecording", drawn with the software renderer as the
// program draws them, with the reduced motion a test sets through "TestMotion"
// (import LarkspireTest). A QML warning fails the test that prints it.

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"
#include "Support/TestMotionSetup.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        larkspire::testing::registerTestMotion();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::provideTestMotion(*engine);
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_screenrecording_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
