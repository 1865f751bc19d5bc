// Entry of the home page view tests: the views of "Larkspire.Features.HomePage"
// over the program's own pager, indicator and customisation, which
// "HomePageFixture" (import LarkspireTest) builds.

#include "HomePageFixture.h"

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"
#include "Support/ShownPixels.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<HomePageFixture>("LarkspireTest", 1, 0, "HomePageFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new HomePageFixture; });
        qmlRegisterSingletonType<larkspire::testing::ShownPixels>("LarkspireTest", 1, 0, "ShownPixels",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new larkspire::testing::ShownPixels; });
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_home_page_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
