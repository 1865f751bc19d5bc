/*
 * Asks for an object's properties without blocking, and turns QtDBus's two forms of a container,
 * still marshalled or already unpacked, into plain Qt values. Both functions test for the
 * marshalled form first and keep no state between calls.
 */
#include "Platform/Linux/NetworkManagerBus.h"

#include "Platform/Linux/DBusAsyncCall.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace larkspire::NetworkManagerBus {

QStringList objectPaths(const QVariant& value)
{
    QStringList paths;
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        QList<QDBusObjectPath> list;
        argument >> list;
        for (const QDBusObjectPath& path : list) {
            paths.append(path.path());
        }
        return paths;
    }
    // An invalid value, as of a property the reply lacked, ends here as an empty list.
    for (const QVariant& entry : value.toList()) {
        paths.append(entry.value<QDBusObjectPath>().path());
    }
    return paths;
}

void getAll(const QDBusConnection& bus, const QString& path, const QString& interface, QObject* context,
    std::function<void(std::optional<QVariantMap>)> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(busName, path, propertiesInterface, QStringLiteral("GetAll"));
    call << interface;
    DBusAsyncCall::send(
        bus, call, callTimeoutMilliseconds, context, [done = std::move(done)](const QDBusMessage& reply) {
            // A failure becomes nullopt, so that a caller can tell it from a reply holding an
            // empty map.
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                done(std::nullopt);
                return;
            }
            const QVariant first = reply.arguments().constFirst();
            QVariantMap properties;
            if (first.canConvert<QDBusArgument>()) {
                first.value<QDBusArgument>() >> properties;
            } else {
                properties = first.toMap();
            }
            done(properties);
        });
}

} // namespace larkspire::NetworkManagerBus
