/*
 * Lists NetworkManager's saved VPN connections, marks those that are up, and starts or stops one
 * by its UUID. A fetch runs two questions side by side, which connections are active and what each
 * saved connection's settings are, and joins the answers by UUID when the last is in. record()
 * then compares the connected set with that of the previous fetch to keep start times, which
 * connectedAt() merely looks up. Starting and stopping leave that state alone, so their effect
 * shows only after another fetch.
 */
#include "Platform/Linux/NetworkManagerVpnServices.h"

#include "Foundation/PerceivedCharacters.h"
#include "Foundation/UtcZone.h"
#include "Platform/Linux/DBusAsyncCall.h"
#include "Platform/Linux/NetworkManagerBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QPointer>

#include <limits>
#include <map>

using NetworkManagerConnectionSettings = QMap<QString, QVariantMap>;

namespace larkspire {

using namespace NetworkManagerBus;

namespace {

// A missing group or key gives an empty string, so callers need no separate test.
QString networkManagerText(const QMap<QString, QVariantMap>& settings, const char* group, const char* key)
{
    return settings.value(QString::fromLatin1(group)).value(QString::fromLatin1(key)).toString();
}

} // namespace

struct NetworkManagerVpnServices::Fetch {
    QPointer<QObject> context;
    std::function<void(QList<VPNConfiguration>)> done;
    int pending = 0;
    // Keyed by place in the ListConnections reply, which keeps NetworkManager's order however the
    // settings arrive.
    std::map<int, VPNConfiguration> services;
    QHash<QString, QDateTime> activatedAt;
    // None when the manager did not answer, which differs from an empty hash, where nothing is
    // active.
    std::optional<QHash<QString, QString>> active;
};

NetworkManagerVpnServices::NetworkManagerVpnServices(QDBusConnection bus, std::function<QDateTime()> now)
    : bus_(std::move(bus)), now_(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); })
{
    // The nested map of GetSettings, a{sa{sv}} on the bus, is not a type QtDBus knows by itself.
    qDBusRegisterMetaType<NetworkManagerConnectionSettings>();
}

std::optional<VPNConfiguration> NetworkManagerVpnServices::configuration(const QMap<QString, QVariantMap>& settings)
{
    const QString type = networkManagerText(settings, "connection", "type");
    VPNConfiguration result;
    if (type == QLatin1StringView("wireguard")) {
        result.type = QStringLiteral("WireGuard");
    } else if (type == QLatin1StringView("vpn")) {
        // The plug-in by its own short name ("openvpn" of
        // "org.freedesktop.NetworkManager.openvpn"): the full one does not fit a line.
        const QString serviceType = networkManagerText(settings, "vpn", "service-type");
        result.type = QStringLiteral("VPN (") + serviceType.section(u'.', -1) + u')';
        // Without a dot, as in "openvpn", the kind is still "VPN (openvpn)" but there is no
        // bundleID.
        if (serviceType.contains(u'.')) {
            result.bundleID = serviceType;
        }
    } else {
        return std::nullopt;
    }
    result.type = PerceivedCharacters::prefix(result.type, VPNConfiguration::maximumNameCharacters);
    result.id = networkManagerText(settings, "connection", "uuid");
    // An overlong UUID is refused rather than cut, as a shortened one would match neither the
    // active connections nor a later GetConnectionByUuid.
    if (result.id.isEmpty() || result.id.size() > VPNConfiguration::maximumIdentifierLength) {
        return std::nullopt;
    }
    const QString name = PerceivedCharacters::prefix(
        networkManagerText(settings, "connection", "id").trimmed(), VPNConfiguration::maximumNameCharacters);
    result.name = name.isEmpty() ? result.id : name;
    return result;
}

std::optional<QDateTime> NetworkManagerVpnServices::activatedAt(const QMap<QString, QVariantMap>& settings)
{
    bool isNumber = false;
    const qulonglong seconds
        = settings.value(QStringLiteral("connection")).value(QStringLiteral("timestamp")).toULongLong(&isNumber);
    // QDateTime counts in milliseconds, so seconds above 9223372036854775 would overflow a qint64
    // once multiplied by 1000. Zero stands for never activated.
    if (!isNumber || seconds == 0 || seconds > qulonglong(std::numeric_limits<qint64>::max() / 1000)) {
        return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), utcZone());
}

void NetworkManagerVpnServices::fetchVPNs(QObject* context, std::function<void(QList<VPNConfiguration>)> done)
{
    auto fetch = std::make_shared<Fetch>();
    fetch->context = context;
    fetch->done = std::move(done);
    auto finish = [this, fetch] {
        if (--fetch->pending > 0 || !fetch->context) {
            return;
        }
        QList<VPNConfiguration> services;
        for (auto& [index, service] : fetch->services) {
            service.isConnected = fetch->active && fetch->active->contains(service.id);
            services.append(service);
        }
        // Skipped when the active connections are unknown: record() would take that as every
        // service having disconnected and drop the start times. It runs before done, so that done
        // can already ask connectedAt() about this list.
        if (fetch->active) {
            record(services, fetch->activatedAt);
        }
        fetch->done(services);
    };
    // One for the active connections and one for ListConnections, set before either is sent. With
    // three saved connections the list's reply raises the count by 3 and then takes off its own,
    // leaving the three settings calls and, if still out, the active query.
    fetch->pending = 2;
    activeConnectionsByUuid(this, [fetch, finish](std::optional<QHash<QString, QString>> active) {
        fetch->active = std::move(active);
        finish();
    });
    const QDBusMessage list
        = QDBusMessage::createMethodCall(busName, settingsPath, settingsInterface, QStringLiteral("ListConnections"));
    DBusAsyncCall::send(bus_, list, callTimeoutMilliseconds, this, [this, fetch, finish](const QDBusMessage& reply) {
        const QStringList paths = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            ? objectPaths(reply.arguments().constFirst())
            : QStringList();
        for (int index = 0; index < paths.size(); ++index) {
            ++fetch->pending;
            const QDBusMessage get = QDBusMessage::createMethodCall(
                busName, paths.at(index), connectionInterface, QStringLiteral("GetSettings"));
            DBusAsyncCall::send(
                bus_, get, callTimeoutMilliseconds, this, [fetch, finish, index](const QDBusMessage& settings) {
                    if (settings.type() == QDBusMessage::ReplyMessage && !settings.arguments().isEmpty()) {
                        const auto values
                            = qdbus_cast<NetworkManagerConnectionSettings>(settings.arguments().constFirst());
                        if (std::optional<VPNConfiguration> vpn = configuration(values)) {
                            if (const std::optional<QDateTime> at = activatedAt(values)) {
                                fetch->activatedAt.insert(vpn->id, *at);
                            }
                            fetch->services[index] = *vpn;
                        }
                    }
                    finish();
                });
        }
        finish();
    });
}

void NetworkManagerVpnServices::activeConnectionsByUuid(
    QObject* context, std::function<void(std::optional<QHash<QString, QString>>)> done)
{
    // The calls themselves run under this object; the guard only keeps done from being called for
    // a receiver that is gone.
    QPointer<QObject> guard(context);
    getAll(bus_, managerPath, managerInterface, this, [this, guard, done](std::optional<QVariantMap> manager) {
        if (!manager) {
            if (guard) {
                done(std::nullopt);
            }
            return;
        }
        const QStringList paths = objectPaths(manager->value(QStringLiteral("ActiveConnections")));
        auto active = std::make_shared<QHash<QString, QString>>();
        // The extra one stands for the loop itself. With no paths it goes from 1 to 0 at the last
        // finish(), so done still gets its empty hash.
        auto pending = std::make_shared<int>(int(paths.size()) + 1);
        auto finish = [guard, done, active, pending] {
            if (--*pending == 0 && guard) {
                done(*active);
            }
        };
        for (const QString& path : paths) {
            getAll(bus_, path, activeConnectionInterface, this,
                [active, finish, path](std::optional<QVariantMap> connection) {
                    if (connection
                        && connection->value(QStringLiteral("State")).toUInt() == activeConnectionActivated) {
                        active->insert(connection->value(QStringLiteral("Uuid")).toString(), path);
                    }
                    finish();
                });
        }
        finish();
    });
}

void NetworkManagerVpnServices::record(
    const QList<VPNConfiguration>& services, const QHash<QString, QDateTime>& activatedAt)
{
    const QDateTime now = now_();
    QSet<QString> connected;
    for (const VPNConfiguration& service : services) {
        if (!service.isConnected) {
            continue;
        }
        connected.insert(service.id);
        // Keeps the time first recorded, since NetworkManager goes on rewriting the stamp while
        // the connection is up.
        if (connected_.contains(service.id)) {
            continue;
        }
        // A stamp from before the last look is an earlier activation's, not yet rewritten.
        const auto stamp = activatedAt.constFind(service.id);
        // Say the last look was at 10:00 and now is 10:05. A stamp of 10:03 is taken as it is;
        // 09:00 or 10:07 gives 10:05 instead. On the first look a stamp not after now is accepted,
        // and without one nothing is stored, as the start could have been long ago.
        if (stamp != activatedAt.constEnd() && *stamp <= now && (!hasLooked_ || *stamp >= lastLook_)) {
            connectedAt_.insert(service.id, *stamp);
        } else if (hasLooked_) {
            connectedAt_.insert(service.id, now);
        }
    }
    // Only the previous set needs checking, because a time is stored just for services that enter
    // connected_. Forgetting it lets the next activation get a time of its own.
    for (const QString& id : std::as_const(connected_)) {
        if (!connected.contains(id)) {
            connectedAt_.remove(id);
        }
    }
    connected_ = connected;
    hasLooked_ = true;
    lastLook_ = now;
}

std::optional<QDateTime> NetworkManagerVpnServices::connectedAt(const QString& id) const
{
    const auto found = connectedAt_.constFind(id);
    return found == connectedAt_.constEnd() ? std::nullopt : std::optional(*found);
}

// Two calls in turn: the UUID is resolved to an object path, which is then activated. done is
// called after success and failure alike, unless the context is gone, so it says nothing about the
// outcome.
void NetworkManagerVpnServices::start(const QString& id, QObject* context, std::function<void()> done)
{
    QPointer<QObject> guard(context);
    auto finish = [guard, done] {
        if (guard) {
            done();
        }
    };
    QDBusMessage find = QDBusMessage::createMethodCall(
        busName, settingsPath, settingsInterface, QStringLiteral("GetConnectionByUuid"));
    find << id;
    DBusAsyncCall::send(bus_, find, callTimeoutMilliseconds, this, [this, finish](const QDBusMessage& reply) {
        const QString path = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            ? reply.arguments().constFirst().value<QDBusObjectPath>().path()
            : QString();
        if (path.isEmpty()) {
            finish();
            return;
        }
        QDBusMessage activate = QDBusMessage::createMethodCall(
            busName, managerPath, managerInterface, QStringLiteral("ActivateConnection"));
        // After the connection come the device and the specific object; "/" names none, leaving
        // the choice to NetworkManager.
        activate << QVariant::fromValue(QDBusObjectPath(path))
                 << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))
                 << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
        DBusAsyncCall::send(bus_, activate, callTimeoutMilliseconds, this, [finish](const QDBusMessage&) { finish(); });
    });
}

void NetworkManagerVpnServices::stop(const QString& id, QObject* context, std::function<void()> done)
{
    QPointer<QObject> guard(context);
    auto finish = [guard, done] {
        if (guard) {
            done();
        }
    };
    activeConnectionsByUuid(this, [this, id, finish](std::optional<QHash<QString, QString>> active) {
        // A service that is not active and an unanswered query both give an empty path, and done
        // is then called with nothing sent.
        const QString path = active ? active->value(id) : QString();
        if (path.isEmpty()) {
            finish();
            return;
        }
        QDBusMessage deactivate = QDBusMessage::createMethodCall(
            busName, managerPath, managerInterface, QStringLiteral("DeactivateConnection"));
        deactivate << QVariant::fromValue(QDBusObjectPath(path));
        DBusAsyncCall::send(
            bus_, deactivate, callTimeoutMilliseconds, this, [finish](const QDBusMessage&) { finish(); });
    });
}

} // namespace larkspire
