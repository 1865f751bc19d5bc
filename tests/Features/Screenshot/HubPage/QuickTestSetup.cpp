// Entry of the Screenshot Hub page tests: the page of "Larkspire.Features.Screenshot"
// over the real store of "ScreenshotHubFixture" (import LarkspireTest).

#include "ScreenshotHubFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<ScreenshotHubFixture>("LarkspireTest", 1, 0, "ScreenshotHubFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new ScreenshotHubFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_screenshot_hub_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
