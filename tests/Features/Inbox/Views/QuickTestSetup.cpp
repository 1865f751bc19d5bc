// Entry of the inbox page tests: the page of "Larkspire.Features.Inbox" over
// "InboxViewsFixture" (import LarkspireTest).

#include "InboxViewsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<InboxViewsFixture>("LarkspireTest", 1, 0, "InboxViewsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new InboxViewsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_inbox_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
