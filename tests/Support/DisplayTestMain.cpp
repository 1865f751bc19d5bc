// Entry of the test executables that need a real X display: Qt starts on xcb on
// the display the test session provides in LARKSPIRE_TEST_DISPLAY, or offscreen
// when there is none (and the tests skip themselves).

#include "Support/QmlWarningFailures.h"

#include <QGuiApplication>

#include <gmock/gmock.h>

int main(int argc, char* argv[])
{
    qputenv("LARKSPIRE_UNIT_TESTS", "1");
    const QByteArray display = qgetenv("LARKSPIRE_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    larkspire::testing::QmlWarningFailures::install();
    return RUN_ALL_TESTS();
}
