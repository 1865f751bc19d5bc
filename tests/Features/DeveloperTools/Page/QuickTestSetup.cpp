// Entry of the developer tools page tests: the page of
// "Larkspire.Features.DeveloperTools" over "DeveloperToolsFixture" (import LarkspireTest).

#include "DeveloperToolsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<DeveloperToolsFixture>("LarkspireTest", 1, 0, "DeveloperToolsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new DeveloperToolsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_developer_tools_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
