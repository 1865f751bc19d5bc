// Entry of the notch settings page tests: the pages of "Larkspire.NotchSettings"
// over the real settings store of "NotchSettingsFixture" (import LarkspireTest).

#include "NotchSettingsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<NotchSettingsFixture>("LarkspireTest", 1, 0, "NotchSettingsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new NotchSettingsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_notch_settings_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
