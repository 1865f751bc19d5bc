// Entry of the clipboard history view tests: the views of
// "Larkspire.Features.Clipboard" over "ClipboardHistoryFixture" (import LarkspireTest).

#include "ClipboardHistoryFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<ClipboardHistoryFixture>("LarkspireTest", 1, 0, "ClipboardHistoryFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new ClipboardHistoryFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_clipboard_history_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
