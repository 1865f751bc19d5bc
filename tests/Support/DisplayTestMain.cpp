// Entry of the test executables that need a real X display: Qt starts on xcb on
// the display the test session provides in LARKSPIRE_TEST_DISPLAY, or offscreen
// when there is none (and the tests skip themselves). With
// LARKSPIRE_TEST_RENDERER=software the windows draw with Qt Quick's software
// renderer, as the program's do; otherwise with the default one.

#include "Support/QmlWarningFailures.h"

#include <QGuiApplication>
#include <QQuickWindow>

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
    if (qgetenv("LARKSPIRE_TEST_RENDERER") == "software") {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    larkspire::testing::QmlWarningFailures::install();
    return RUN_ALL_TESTS();
}
