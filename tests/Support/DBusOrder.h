#pragma once

// The bus and each peer on it deliver in order: once a peer has answered a
// call made now on a connection, whatever it sent there before (its signals,
// its answers to earlier calls) has come in, and here it is handled. A test
// checks afterwards that a signal changed nothing:
//
//   udisks.call(..., "SetMountPoints", ...);   // the mock signals, then answers
//   ASSERT_TRUE(testing::handleWhatCameBefore(connection, "org.freedesktop.UDisks2"));
//   EXPECT_TRUE(events.empty());

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace larkspire::testing {

inline bool handleWhatCameBefore(const QDBusConnection& connection, const QString& peer)
{
    // Every peer answers Ping without an object of its own for it.
    const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
        peer, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    QCoreApplication::processEvents();
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace larkspire::testing
