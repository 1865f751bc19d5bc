// Entry of the QML tests of the walk-through's views: tests import the
// program's modules by URI ("import Larkspire.Onboarding"). A QML warning fails
// the test that prints it.

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickTestWarningFailures.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::testing::QuickTestWarningFailures::install();
        larkspire::QmlModuleImports::addTo(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_onboarding_views_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
