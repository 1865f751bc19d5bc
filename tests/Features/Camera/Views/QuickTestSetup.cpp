// Entry of the camera page tests: the page of "Larkspire.Features.Camera" over
// the store and the model of "CameraViewsFixture" (import LarkspireTest).

#include "CameraViewsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<CameraViewsFixture>("LarkspireTest", 1, 0, "CameraViewsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new CameraViewsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_camera_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
