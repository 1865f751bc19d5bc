// Entry of the notification view tests: the views of the hub and of its
// sources over "NotificationsViewsFixture" (import LarkspireTest).

#include "NotificationsViewsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<NotificationsViewsFixture>("LarkspireTest", 1, 0, "NotificationsViewsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new NotificationsViewsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_notifications_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
