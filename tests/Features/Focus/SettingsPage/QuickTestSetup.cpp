// Entry of the Focus settings page tests: the page of "Larkspire.Features.Focus"
// over the real stores of "FocusSettingsFixture" (import LarkspireTest).

#include "FocusSettingsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<FocusSettingsFixture>("LarkspireTest", 1, 0, "FocusSettingsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new FocusSettingsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_focus_settings_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
