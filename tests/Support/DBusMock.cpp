/*
 * Runs python3-dbusmock as a child process on a test's bus and talks to it over a connection of
 * its own. Both constructors only choose the command line and then call start(), which waits until
 * the mock's name is registered. The same arguments are kept, so that a later start() makes the
 * same mock again. call() carries the requests, and methodCalls() reads the mock's record through
 * it.
 */
#include "Support/DBusMock.h"

#include "Support/EndsWithTheTest.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QProcessEnvironment>
#include <QTest>
#include <QUuid>

namespace larkspire::testing {

namespace {

// Debian's interpreter, where python3-dbusmock is installed (another python3 may come first on PATH).
const QString python = QStringLiteral("/usr/bin/python3");

// Qt shares connections by name, so a fresh UUID gives each mock its own, and the destructor's
// disconnect closes no other's.
QDBusConnection connect(const QString& busAddress)
{
    return QDBusConnection::connectToBus(
        busAddress, QStringLiteral("dbusmock-client-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

} // namespace

DBusMock::DBusMock(const QString& busAddress, const Template& mockTemplate)
    : connection_(connect(busAddress)),
      busAddress_(busAddress),
      busName_(mockTemplate.busName),
      arguments_ {QStringLiteral("--template"), mockTemplate.name}
{
    start();
}

DBusMock::DBusMock(const QString& busAddress, const Object& object)
    : connection_(connect(busAddress)),
      busAddress_(busAddress),
      busName_(object.busName),
      arguments_ {object.busName, object.path, object.interface}
{
    start();
}

DBusMock::~DBusMock()
{
    // Comes before the disconnect, because stop() asks over this connection whether the name has
    // gone.
    stop();
    QDBusConnection::disconnectFromBus(connection_.name());
}

bool DBusMock::start()
{
    stop();
    // The mock serves on whichever bus the template asks for: both point at the private one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress_);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    endWithTheTest(process_);
    process_.start(python, QStringList {QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments_);
    if (!process_.waitForStarted() || !connection_.isConnected()) {
        return false;
    }
    // A started process does not yet own its name, so both are polled for up to ten seconds.
    // qWaitFor keeps events running meanwhile.
    isRunning_ = QTest::qWaitFor(
        [&] {
            return process_.state() == QProcess::Running
                && connection_.interface()->isServiceRegistered(busName_).value();
        },
        10000);
    return isRunning_;
}

QDBusMessage DBusMock::call(
    const QString& path, const QString& interface, const QString& method, const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(busName_, path, interface, method);
    message.setArguments(arguments);
    // Blocks for at most ten seconds; a timeout comes back as an error message.
    return connection_.call(message, QDBus::Block, 10000);
}

QList<QVariantList> DBusMock::methodCalls(const QString& path, const QString& method) const
{
    QList<QVariantList> calls;
    const QDBusMessage reply
        = call(path, QString::fromLatin1(mockInterface), QStringLiteral("GetMethodCalls"), {method});
    // A failed request gives the same empty list as a method that was not called.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return calls;
    }
    // The reply is an array of structures, each a timestamp followed by the list of arguments.
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        list.beginStructure();
        quint64 time = 0;
        QVariantList arguments;
        // The timestamp is read only to get past it; the fields must be taken in the order they
        // were sent.
        list >> time >> arguments;
        list.endStructure();
        calls.append(arguments);
    }
    list.endArray();
    return calls;
}

void DBusMock::stop()
{
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
    isRunning_ = false;
    // Gone from the bus too, so that a start after it waits for the new mock's name;
    // a bus slow to say so is no failure of the stop.
    static_cast<void>(QTest::qWaitFor(
        [this] {
            // A lost connection also ends the wait, since the bus can no longer be asked.
            return !connection_.isConnected() || !connection_.interface()->isServiceRegistered(busName_).value();
        },
        5000));
}

} // namespace larkspire::testing
