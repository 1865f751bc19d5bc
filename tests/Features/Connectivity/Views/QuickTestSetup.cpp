// Entry of the connectivity view tests: the views of
// "Larkspire.Features.Connectivity", drawn with the software renderer as the
// program draws them (its masks and gradient fills are software layers). A
// QML warning fails the test that prints it.

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::testing::QuickTestWarningFailures::install();
        larkspire::QmlModuleImports::addTo(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_connectivity_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
