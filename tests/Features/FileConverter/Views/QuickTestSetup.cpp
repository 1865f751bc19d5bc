// Entry of the converter view tests: the views of "Larkspire.Features.FileConverter"
// over the program's own converter, which "FileConverterViewsFixture" (import LarkspireTest) builds.

#include "FileConverterViewsFixture.h"

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<FileConverterViewsFixture>("LarkspireTest", 1, 0, "FileConverterViewsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new FileConverterViewsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::QuickTestWarningFailures::install();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_file_converter_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
