// Entry of the HUD settings page tests: the page of "Larkspire.Features.HUD"
// over the real stores of "HudSettingsFixture" (import LarkspireTest).

#include "HudSettingsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<HudSettingsFixture>("LarkspireTest", 1, 0, "HudSettingsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new HudSettingsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_hud_settings_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
