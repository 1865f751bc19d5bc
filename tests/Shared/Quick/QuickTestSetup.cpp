// Entry of the QML tests of the shared kit and the notch surface: registers the
// kit's types before the first test loads, so tests import "Larkspire.Shared"
// and the views from their resource paths ("qrc:/Shared/UIKit/..."). Tests get
// real notch animations from "TestAnimations" (import LarkspireTest).

#include "Core/Notch/NotchAnimation.h"
#include "Shared/SharedQmlTypes.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

class TestAnimations : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE larkspire::NotchAnimation easeOut(double seconds) const
    {
        return larkspire::NotchAnimation::easeOut(seconds);
    }
};

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        larkspire::registerSharedQmlTypes();
        qmlRegisterSingletonType<TestAnimations>("LarkspireTest", 1, 0, "TestAnimations",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestAnimations; });
    }
    void qmlEngineAvailable(QQmlEngine*) { }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_shared_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
