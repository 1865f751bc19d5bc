#pragma once

// The VPN services NetworkManager keeps: its saved connections whose
// "connection.type" is "vpn" or "wireguard", in its order, each connected
// while an active connection with its UUID is at State 2. A WireGuard
// connection's kind is "WireGuard", a plug-in VPN's "VPN (" + its
// "vpn.service-type" + ")". Start is ActivateConnection(connection, "/", "/"),
// stop DeactivateConnection of the active connection with that UUID.
// A service's start time is its "connection.timestamp", which NetworkManager
// writes as the connection comes up (and again every five minutes while it
// stays up, so for one up longer it is a later moment); without one it is the
// moment this source saw the service become connected, and none for one that
// was connected when it first looked. Every call is asynchronous with a time
// limit; failures give an empty list or do nothing.

#include "Platform/VpnServices.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

namespace larkspire {

class NetworkManagerVpnServices final : public QObject, public VpnServices {
    Q_OBJECT
public:
    explicit NetworkManagerVpnServices(QDBusConnection bus, std::function<QDateTime()> now = {});

    void fetchVPNs(QObject* context, std::function<void(QList<VPNConfiguration>)> done) override;
    std::optional<QDateTime> connectedAt(const QString& id) const override;
    void start(const QString& id, QObject* context, std::function<void()> done) override;
    void stop(const QString& id, QObject* context, std::function<void()> done) override;

    // A VPN connection's settings as a configuration; none for another kind of connection.
    static std::optional<VPNConfiguration> configuration(const QMap<QString, QVariantMap>& settings);
    // When the connection last came up, by its settings; none where it never did.
    static std::optional<QDateTime> activatedAt(const QMap<QString, QVariantMap>& settings);

private:
    struct Fetch;

    void record(const QList<VPNConfiguration>& services, const QHash<QString, QDateTime>& activatedAt);
    void activeConnectionsByUuid(QObject* context, std::function<void(std::optional<QHash<QString, QString>>)> done);

    QDBusConnection bus_;
    std::function<QDateTime()> now_;
    bool hasLooked_ = false;
    QDateTime lastLook_;
    QSet<QString> connected_;
    QHash<QString, QDateTime> connectedAt_;
};

} // namespace larkspire
