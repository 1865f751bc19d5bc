// Entry of the file tray's page tests: the pages of "Larkspire.Features.FileTray"
// over the stores of "FileTrayViewsFixture" (import LarkspireTest).

#include "FileTrayViewsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<FileTrayViewsFixture>("LarkspireTest", 1, 0, "FileTrayViewsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new FileTrayViewsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_file_tray_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
