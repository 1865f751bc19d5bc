#include "Platform/Linux/SessionBusApplicationService.h"

#include "Foundation/Logging.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <unistd.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcBusService, "larkspire.platform.session")

SessionBusApplicationService::SessionBusApplicationService(QDBusConnection connection, std::function<void()> onActivate)
    : connection_(std::move(connection)), onActivate_(std::move(onActivate))
{
}

SessionBusApplicationService::~SessionBusApplicationService()
{
    if (isRegistered_) {
        connection_.unregisterService(QString::fromLatin1(busName));
        connection_.unregisterObject(QString::fromLatin1(objectPath));
    }
}

bool SessionBusApplicationService::registerOnBus()
{
    if (!connection_.isConnected()) {
        qCWarning(lcBusService) << "no session bus: a second start cannot reach this instance";
        return false;
    }
    if (!connection_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportScriptableSlots)) {
        qCWarning(lcBusService) << "could not export the application object on the session bus";
        return false;
    }
    if (!connection_.registerService(QString::fromLatin1(busName))) {
        qCWarning(lcBusService) << "could not own the bus name" << busName << connection_.lastError().message();
        connection_.unregisterObject(QString::fromLatin1(objectPath));
        return false;
    }
    isRegistered_ = true;
    return true;
}

void SessionBusApplicationService::Activate(const QVariantMap&)
{
    if (!isCallerOurUser()) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only the session's own user may activate Larkspire"));
        return;
    }
    onActivate_();
}

bool SessionBusApplicationService::isCallerOurUser()
{
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    return uid.isValid() && uid.value() == ::getuid();
}

} // namespace larkspire
