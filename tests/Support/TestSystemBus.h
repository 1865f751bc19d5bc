#pragma once

// The system bus of a display test process: an address of its own, where
// nothing listens unless a test brings up a bus there
// (PrivateSessionBus::Address::systemBus). The process's entry has libdbus
// take it before Qt starts (DisplayTestMain), since libdbus reads every bus
// address once, at its first connection to any bus.

#include <QCoreApplication>
#include <QString>

namespace larkspire::testing {

inline QString testSystemBusAddress()
{
    return QStringLiteral("unix:abstract=larkspire-test-system-bus-")
        + QString::number(QCoreApplication::applicationPid());
}

} // namespace larkspire::testing
