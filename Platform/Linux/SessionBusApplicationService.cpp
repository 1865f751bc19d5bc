/*
 * Claims the program's bus name and passes Activate calls from the same user to a callback.
 * registerOnBus() exports the object first and then polls for the name, so whoever finds the name
 * also finds the object behind it. Each failure after the export withdraws the object again, and
 * isRegistered_ is set only when both are in place.
 */
#include "Platform/Linux/SessionBusApplicationService.h"

#include "Foundation/Logging.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>

#include <unistd.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcBusService, "larkspire.platform.session")

namespace {

constexpr int serviceNamePollMilliseconds = 50;

} // namespace

SessionBusApplicationService::SessionBusApplicationService(QDBusConnection connection, std::function<void()> onActivate)
    : connection_(std::move(connection)), onActivate_(std::move(onActivate))
{
}

SessionBusApplicationService::~SessionBusApplicationService()
{
    // Nothing is left to withdraw when registration failed. The name goes before the object, so a
    // caller cannot find the name without the object.
    if (isRegistered_) {
        connection_.unregisterService(QString::fromLatin1(busName));
        connection_.unregisterObject(QString::fromLatin1(objectPath));
    }
}

// Blocks the calling thread while it waits. With 0 the name is asked for once; a negative wait
// never expires, as QDeadlineTimer takes it for forever.
SessionBusApplicationService::Registration SessionBusApplicationService::registerOnBus(int waitMilliseconds)
{
    if (!connection_.isConnected()) {
        qCWarning(lcBusService) << "no session bus: a second start cannot reach this instance";
        return Registration::unavailable;
    }
    if (!connection_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportScriptableSlots)) {
        qCWarning(lcBusService) << "could not export the application object on the session bus";
        return Registration::unavailable;
    }
    const QDeadlineTimer deadline(waitMilliseconds);
    while (true) {
        // Not queueing makes a taken name an immediate answer, and refusing replacement keeps a
        // later instance from taking the name over.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
            = connection_.interface()->registerService(QString::fromLatin1(busName),
                QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            isRegistered_ = true;
            return Registration::registered;
        }
        if (!reply.isValid()) {
            qCWarning(lcBusService) << "could not ask for the bus name" << busName << reply.error().message();
            connection_.unregisterObject(QString::fromLatin1(objectPath));
            return Registration::unavailable;
        }
        // Checked after the attempt, so at least one is made. With a wait of 120 ms the tries fall
        // at about 0, 50, 100 and 150 ms, and the last one gives up.
        if (deadline.hasExpired()) {
            connection_.unregisterObject(QString::fromLatin1(objectPath));
            return Registration::nameTaken;
        }
        QThread::msleep(serviceNamePollMilliseconds);
    }
}

void SessionBusApplicationService::Activate(const QVariantMap&)
{
    if (!isCallerOurUser()) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only the session's own user may activate Larkspire"));
        return;
    }
    // The callback must not be empty, since calling an empty std::function throws.
    onActivate_();
}

// connection() and message() belong to the D-Bus call being handled, so this works only from
// within a slot the bus has called. An owner that cannot be looked up is refused.
bool SessionBusApplicationService::isCallerOurUser()
{
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    return uid.isValid() && uid.value() == ::getuid();
}

} // namespace larkspire
