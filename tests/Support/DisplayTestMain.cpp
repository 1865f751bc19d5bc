// Entry of the test executables that need a real X display: Qt starts on xcb on
// the display the test session provides in LARKSPIRE_TEST_DISPLAY, or offscreen
// when there is none (and the tests fail, saying so). Run by CTest, a test is
// handed one of the session's display slots (scripts/with-test-session.sh): it
// takes on that slot's display, bus, home and folders, so display tests run
// side by side without sharing a pointer, a keyboard or a bus. With
// LARKSPIRE_TEST_RENDERER=software the windows draw with Qt Quick's software
// renderer, as the program's do; otherwise with the default one.

#include "Support/QmlWarningFailures.h"
#include "Support/TestSystemBus.h"

#include <QDBusConnection>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

namespace {

// CTest names the slot it allocated as "id:<slot>,slots:1" in
// CTEST_RESOURCE_GROUP_0_DISPLAY; outside CTest (a test program run by hand)
// there is none, and the test uses the session's own display.
void takeOnAllocatedDisplaySlot()
{
    const QString allocation = qEnvironmentVariable("CTEST_RESOURCE_GROUP_0_DISPLAY");
    if (allocation.isEmpty()) {
        return;
    }
    const QRegularExpressionMatch slot = QRegularExpression(QStringLiteral("^id:([0-9]+),")).match(allocation);
    const QString path = qEnvironmentVariable("LARKSPIRE_TEST_SESSION_DIR") + QStringLiteral("/display-")
        + slot.captured(1) + QStringLiteral("/environment");
    QFile environment(path);
    if (!slot.hasMatch() || !environment.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr,
            "display slot \"%s\" has no environment at %s: run the tests in "
            "scripts/with-test-session.sh\n",
            qPrintable(allocation), qPrintable(path));
        std::exit(EXIT_FAILURE);
    }
    while (!environment.atEnd()) {
        const QByteArray line = environment.readLine().trimmed();
        const qsizetype separator = line.indexOf('=');
        if (separator > 0) {
            qputenv(line.left(separator).constData(), line.mid(separator + 1));
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("LARKSPIRE_UNIT_TESTS", "1");
    takeOnAllocatedDisplaySlot();
    // The system bus this process uses, taken by libdbus before anything connects to a bus: it
    // reads every bus address once, at its first connection, and Qt 6.8's start already connects
    // to the session bus. A connection attempt of its own has it read the address; the variable
    // then goes, so that the programs the tests start find the system as it is (an address where
    // nothing listens holds up some, mpv's MPRIS plugin among them).
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", larkspire::testing::testSystemBusAddress().toUtf8());
    const QString addressReading = QStringLiteral("larkspire-test-bus-addresses");
    QDBusConnection::connectToBus(QDBusConnection::SystemBus, addressReading);
    QDBusConnection::disconnectFromBus(addressReading);
    qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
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
