/*
 * Runs dunst as a child process and follows it through a separate bus connection that tells
 * whether the notification name is owned. start() and stop() both wait on that name, so a restart
 * never mistakes the old owner for the new one as long as the name leaves in time. notify-send
 * clients get the same environment as the server.
 */
#include "Support/NotificationServer.h"

#include "Support/EndsWithTheTest.h"

#include <QDBusConnectionInterface>
#include <QTest>
#include <QUuid>

namespace larkspire::testing {

// QtDBus shares connections by name, so a random one gives each server its own to close.
// busAddress_ is declared before connection_ and is therefore filled when the connection reads it.
NotificationServer::NotificationServer(QString busAddress)
    : busAddress_(std::move(busAddress)),
      connection_(QDBusConnection::connectToBus(
          busAddress_, QStringLiteral("notification-server-") + QUuid::createUuid().toString(QUuid::WithoutBraces)))
{
}

NotificationServer::~NotificationServer()
{
    stop();
    QDBusConnection::disconnectFromBus(connection_.name());
}

QProcessEnvironment NotificationServer::sessionEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("LARKSPIRE_TEST_DISPLAY"));
    return environment;
}

bool NotificationServer::isNameOwned() const
{
    // The connection is tested first because interface() is null without one.
    return connection_.isConnected()
        && connection_.interface()->isServiceRegistered(QString::fromLatin1(busName)).value();
}

bool NotificationServer::start()
{
    stop();
    process_.setProcessEnvironment(sessionEnvironment());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    endWithTheTest(process_);
    // An empty configuration keeps the user's dunst settings out.
    process_.start(QStringLiteral("dunst"), {QStringLiteral("-config"), QStringLiteral("/dev/null")});
    if (!process_.waitForStarted()) {
        return false;
    }
    // The name alone is not enough: another program could own it while this dunst has already
    // exited.
    return QTest::qWaitFor([this] { return process_.state() == QProcess::Running && isNameOwned(); }, 10000);
}

void NotificationServer::stop()
{
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // A bus slow to see the name go is no failure of the stop.
    static_cast<void>(QTest::qWaitFor([this] { return !isNameOwned(); }, 5000));
}

bool NotificationServer::notifySend(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(sessionEnvironment());
    process.start(QStringLiteral("notify-send"), arguments);
    // The exit code means something only after a normal exit, so that is tested first.
    return process.waitForStarted() && process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace larkspire::testing
