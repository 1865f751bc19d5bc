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
#include <QTest>

namespace larkspire::testing {

// Qt hands an answer on through posted events, an answer watched for through two: each turn runs
// what was posted before it, and what that posted runs in the next.
inline bool runPostedEvents(int turns = 3)
{
    for (int turn = 0; turn < turns; ++turn) {
        bool hasRun = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&hasRun] { hasRun = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&hasRun] { return hasRun; }, 5000)) {
            return false;
        }
    }
    return true;
}

inline bool handleWhatCameBefore(const QDBusConnection& connection, const QString& peer)
{
    // Every peer answers Ping without an object of its own for it.
    const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
        peer, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    return runPostedEvents() && reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace larkspire::testing
