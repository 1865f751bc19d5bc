#pragma once

// The VPN services the system knows, which of them is connected and since
// when, and starting or stopping one. Every call answers without blocking,
// on the thread of the context it is given.
//
// Implementations: NetworkManagerVpnServices (Linux: NetworkManager's
// connection settings and active connections) and InactiveVpnServices.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

// One VPN service as the system lists it.
struct VPNConfiguration {
    // Texts of the system's are kept no longer than this; a longer identifier is no service's.
    static constexpr int maximumNameCharacters = 256;
    static constexpr qsizetype maximumIdentifierLength = 64;

    // The service's identifier (a UUID), case kept.
    QString id;
    QString name;
    bool isConnected = false;
    // Its kind ("WireGuard", "VPN (openvpn)").
    QString type;
    // The application that provides it, where the kind names one.
    std::optional<QString> bundleID;

    bool operator==(const VPNConfiguration&) const = default;

    // The application named inside the first pair of parentheses of a kind's
    // text, when it holds a full stop ("VPN (com.example.tunnel)").
    static std::optional<QString> bundleIDIn(QStringView text)
    {
        const qsizetype open = text.indexOf(u'(');
        const qsizetype close = text.indexOf(u')');
        if (open < 0 || close <= open) {
            return std::nullopt;
        }
        const QString inside = text.mid(open + 1, close - open - 1).trimmed().toString();
        return inside.contains(u'.') ? std::optional(inside) : std::nullopt;
    }
};

class VpnServices {
public:
    virtual ~VpnServices() = default;

    // The services in the system's order; empty when none can be read.
    virtual void fetchVPNs(QObject* context, std::function<void(QList<VPNConfiguration>)> done) = 0;
    // When the service last changed its state as far as this source saw; none otherwise.
    virtual std::optional<QDateTime> connectedAt(const QString& id) const = 0;
    // Asks the system to start or stop the service; `done` runs whatever the outcome.
    virtual void start(const QString& id, QObject* context, std::function<void()> done) = 0;
    virtual void stop(const QString& id, QObject* context, std::function<void()> done) = 0;

protected:
    VpnServices() = default;
    VpnServices(const VpnServices&) = default;
    VpnServices& operator=(const VpnServices&) = default;
};

} // namespace larkspire
