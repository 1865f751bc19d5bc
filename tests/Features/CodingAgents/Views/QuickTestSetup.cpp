// Entry of the coding-agent view tests: the views of
// "Larkspire.Features.CodingAgents" and "Larkspire.Features.AIUsage" over
// "CodingAgentsViewsFixture" (import LarkspireTest).

#include "CodingAgentsViewsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"

#include <QQmlEngine>
#include <QtQuickTest>

// Qt Quick Test finds the slots below by name through the meta-object, so their names and
// signatures must stay.
class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // The singleton is registered before any test file imports it; the engine creates the
        // fixture on first use and owns it.
        qmlRegisterSingletonType<CodingAgentsViewsFixture>("LarkspireTest", 1, 0, "CodingAgentsViewsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new CodingAgentsViewsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // Import paths must be in place before the engine loads a test file.
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_coding_agents_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
