#pragma once

// A D-Bus bus of a test's own: a dbus-daemon started for the test and stopped
// with it. Test processes run in parallel, so tests that own well-known names
// bring up their own bus instead of sharing the session's.

#include <QProcess>
#include <QString>

namespace larkspire::testing {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    bool isRunning() const { return !address_.isEmpty(); }
    // The address to give DBUS_SESSION_BUS_ADDRESS or QDBusConnection::connectToBus.
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

} // namespace larkspire::testing
