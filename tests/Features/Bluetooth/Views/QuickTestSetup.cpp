// Entry of the Bluetooth view tests: the views of "Larkspire.Features.Bluetooth"
// over the stores and the view model of "BluetoothViewsFixture" (import LarkspireTest).

#include "BluetoothViewsFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<BluetoothViewsFixture>("LarkspireTest", 1, 0, "BluetoothViewsFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new BluetoothViewsFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) { larkspire::QmlModuleImports::addTo(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_bluetooth_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
