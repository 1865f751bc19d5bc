// Entry of every GoogleTest executable: a QGuiApplication on the offscreen
// platform, so that Qt's event loop, fonts and screens are there for the tests;
// a QML warning fails the test that prints it.

#include "Support/QmlWarningFailures.h"

#include <QGuiApplication>

#include <gmock/gmock.h>

int main(int argc, char* argv[])
{
    qputenv("LARKSPIRE_UNIT_TESTS", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    larkspire::testing::QmlWarningFailures::install();
    return RUN_ALL_TESTS();
}
