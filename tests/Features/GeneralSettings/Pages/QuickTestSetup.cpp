// Entry of the General sub-page tests: the pages of "Larkspire.Features.GeneralSettings"
// over "GeneralSettingsPagesFixture" (import LarkspireTest). A QML warning fails the test.

#include "GeneralSettingsPagesFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<GeneralSettingsPagesFixture>("LarkspireTest", 1, 0, "GeneralSettingsPagesFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new GeneralSettingsPagesFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_general_settings_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
