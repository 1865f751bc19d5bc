#pragma once

// A D-Bus bus of a test's own: a dbus-daemon started for the test and stopped
// with it. Test processes run in parallel, so tests that own well-known names
// bring up their own bus instead of sharing the session's. A bus without
// activation starts no service on demand (no keyring, no notification server),
// so only what the test starts itself answers on it. A restart brings the bus
// back on the same address, empty: every connection to the old one is gone.

#include "Support/RestartableService.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace larkspire::testing {

class PrivateSessionBus final : public RestartableService {
public:
    enum class Activation { desktop, none };
    // Where the bus listens: at an address of its own, or where this display test process finds
    // its system bus (testSystemBusAddress()), for a test that stands in for the system's services.
    enum class Address { own, systemBus };

    // `alsoAcceptedUser`: another user whose programs may connect too (a player that refuses to run as root).
    explicit PrivateSessionBus(Activation activation = Activation::desktop, const QString& alsoAcceptedUser = {},
        Address address = Address::own);
    ~PrivateSessionBus() override;
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // True once the bus takes connections at its address.
    bool start() override;
    void stop() override;

    bool isRunning() const { return !address_.isEmpty(); }
    // The address to give DBUS_SESSION_BUS_ADDRESS or QDBusConnection::connectToBus.
    const QString& address() const { return address_; }

private:
    QTemporaryDir configuration_;
    QStringList arguments_;
    QProcess daemon_;
    QString address_;
};

} // namespace larkspire::testing
