// Entry of the Smart settings page tests: the page of "Larkspire.Features.Smart"
// over the stores of "SmartSettingsFixture" (import LarkspireTest).

#include "Shared/Runtime/QmlModuleImports.h"
#include "SmartSettingsFixture.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<SmartSettingsFixture>("LarkspireTest", 1, 0, "SmartSettingsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new SmartSettingsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_smart_settings_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
