// Entry of the QML tests of the shared kit and the notch surface: tests import
// the program's modules by URI ("import Larkspire.UIKit"), get real notch
// animations from "TestAnimations" and set the kit's reduced motion through
// "TestMotion" (import LarkspireTest). A QML warning fails the test that prints it.

#include "Core/Notch/NotchAnimation.h"
#include "NotchSurfaceModelDouble.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"
#include "Support/ShownPixels.h"
#include "Support/TestMotionSetup.h"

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
        qmlRegisterType<NotchSurfaceModelDouble>("LarkspireTest", 1, 0, "NotchSurfaceModelDouble");
        qmlRegisterSingletonType<larkspire::testing::ShownPixels>("LarkspireTest", 1, 0, "ShownPixels",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new larkspire::testing::ShownPixels; });
        qmlRegisterSingletonType<TestAnimations>("LarkspireTest", 1, 0, "TestAnimations",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestAnimations; });
        // The same object as the kit's "MotionPreferences" of that engine.
        larkspire::testing::registerTestMotion();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::testing::QuickTestWarningFailures::install();
        larkspire::QmlModuleImports::addTo(*engine);
        larkspire::testing::provideTestMotion(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_shared_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
