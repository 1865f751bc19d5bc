// Entry of the QML tests of the shared kit and the notch surface: registers the
// kit's types before the first test loads, so tests import "Larkspire.Shared"
// and the views from their resource paths ("qrc:/Shared/UIKit/...").

#include "Shared/SharedQmlTypes.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { larkspire::registerSharedQmlTypes(); }
    void qmlEngineAvailable(QQmlEngine*) { }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_shared_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
