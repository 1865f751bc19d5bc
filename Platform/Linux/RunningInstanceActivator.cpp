/*
 * Makes one blocking D-Bus call to the running instance, after polling until its name appears on
 * the bus. activate() returns a Result whose failure text tells which step stopped it: no bus, no
 * name or no answer.
 */
#include "Platform/Linux/RunningInstanceActivator.h"

#include "Platform/Linux/SessionBusApplicationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

namespace larkspire {

namespace {

constexpr int activatorNamePollMilliseconds = 50;

} // namespace

RunningInstanceActivator::RunningInstanceActivator(QDBusConnection connection) : connection_(std::move(connection))
{
}

RunningInstanceActivator::Result RunningInstanceActivator::activate(
    int nameWaitMilliseconds, int replyTimeoutMilliseconds) const
{
    // Has to come first: waitForName() uses connection_.interface(), which is null without a
    // connection.
    if (!connection_.isConnected()) {
        return {.failure = QStringLiteral("there is no session bus to reach it on")};
    }
    if (!waitForName(nameWaitMilliseconds)) {
        return {.failure = QStringLiteral("it does not own its name on the session bus")};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(SessionBusApplicationService::busName),
        QString::fromLatin1(SessionBusApplicationService::objectPath),
        QString::fromLatin1(SessionBusApplicationService::interfaceName), QStringLiteral("Activate"));
    // Activate takes one argument, a map of platform data, which is left empty here.
    call << QVariantMap();
    const QDBusMessage reply = connection_.call(call, QDBus::Block, replyTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return {.failure = QStringLiteral("it did not answer (%1)").arg(reply.errorName())};
    }
    return {.isAnswered = true, .failure = {}};
}

bool RunningInstanceActivator::waitForName(int milliseconds) const
{
    const QString name = QString::fromLatin1(SessionBusApplicationService::busName);
    QDeadlineTimer deadline(milliseconds);
    // The name is checked before the deadline, so even a wait of 0 looks once. With 3000 ms and
    // pauses of 50 ms there are about 60 looks, and the calling thread is blocked meanwhile.
    while (!connection_.interface()->isServiceRegistered(name).value()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(activatorNamePollMilliseconds);
    }
    return true;
}

} // namespace larkspire
