/*
 * Answers a read by fanning out property requests to NetworkManager, from the manager to its
 * devices and active connections, and on to the access point of an activated Wi-Fi device. The
 * replies gather in one shared Reading, whose count of outstanding calls lets finish() build the
 * result once the last has arrived. Apart from that, start() subscribes to signals and reports
 * only what kind of thing changed; the values come from a new read. Reads also fill wifiDevices_,
 * by which the signal handler tells Wi-Fi devices from others.
 */
#include "Platform/Linux/NetworkManagerConnectivitySource.h"

#include "Foundation/PerceivedCharacters.h"
#include "Platform/Linux/NetworkManagerBus.h"
#include "Platform/Linux/ProcNetWireless.h"
#include "Platform/VpnServices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QPointer>

#include <map>

namespace larkspire {

using namespace NetworkManagerBus;

namespace {

struct NetworkManagerDevice {
    QString interfaceName;
    uint state = 0;
    uint type = 0;
    // This and the strength stay empty until the access point answers, after the device's own
    // reply.
    std::optional<QByteArray> ssid;
    std::optional<int> strength;
};

struct NetworkManagerActiveConnection {
    QString type;
    QString id;
};

} // namespace

// One read in flight: the answers gathered so far, finished when the last
// call it is waiting for has answered.
struct NetworkManagerConnectivitySource::Reading {
    QPointer<QObject> context;
    std::function<void(std::optional<NetworkPathReading>)> done;
    // A callback that sends further calls adds them here before it takes off its own, so zero is
    // reached only when nothing is outstanding.
    int pending = 0;
    // Set by the manager's call alone; a device or connection that fails to answer is just left
    // out.
    bool failed = false;
    uint state = 0;
    QString primaryType;
    uint metered = 0;
    // Keyed by place in NetworkManager's list, because replies may arrive in any order while
    // finish() picks the first match in list order.
    std::map<int, NetworkManagerDevice> devices;
    std::map<int, NetworkManagerActiveConnection> connections;
};

NetworkManagerConnectivitySource::NetworkManagerConnectivitySource(QDBusConnection bus, QString wirelessTablePath)
    : bus_(std::move(bus)),
      wirelessTablePath_(wirelessTablePath.isEmpty() ? ProcNetWireless::defaultPath() : std::move(wirelessTablePath))
{
}

NetworkManagerConnectivitySource::~NetworkManagerConnectivitySource()
{
    stop();
}

void NetworkManagerConnectivitySource::start(std::function<void(Change)> onChange)
{
    // A repeated start only swaps the handler. On a bus without a connection isStarted_ stays
    // false, so a later start can try again.
    onChange_ = std::move(onChange);
    if (isStarted_ || !bus_.isConnected()) {
        return;
    }
    isStarted_ = true;
    // The empty path matches signals from all of NetworkManager's objects, so a device added later
    // needs no subscription of its own.
    bus_.connect(busName, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(receivePropertiesChanged(QDBusMessage)));
    ownerWatcher_ = new QDBusServiceWatcher(
        busName, bus_, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(ownerWatcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { notify(Change::serviceReturned); });
    connect(ownerWatcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // The paths belong to the owner that left; under the next one they may name other devices.
        isAvailable_ = false;
        wifiDevices_.clear();
    });
}

void NetworkManagerConnectivitySource::stop()
{
    if (!isStarted_) {
        return;
    }
    isStarted_ = false;
    bus_.disconnect(busName, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(receivePropertiesChanged(QDBusMessage)));
    delete ownerWatcher_;
    ownerWatcher_ = nullptr;
}

void NetworkManagerConnectivitySource::notify(Change change) const
{
    if (isStarted_ && onChange_) {
        onChange_(change);
    }
}

void NetworkManagerConnectivitySource::receivePropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) {
        return;
    }
    const QString interface = arguments.at(0).toString();
    QVariantMap changed;
    if (arguments.at(1).canConvert<QDBusArgument>()) {
        arguments.at(1).value<QDBusArgument>() >> changed;
    } else {
        changed = arguments.at(1).toMap();
    }
    if (interface == managerInterface && message.path() == managerPath) {
        // One signal can give two notices: WirelessEnabled together with State gives wifiInterface
        // and then path, while WirelessEnabled alone gives just wifiInterface, because it is taken
        // out before the rest is tested.
        if (changed.contains(QStringLiteral("WirelessEnabled"))) {
            notify(Change::wifiInterface);
            changed.remove(QStringLiteral("WirelessEnabled"));
        }
        if (!changed.isEmpty()) {
            notify(Change::path);
        }
    } else if (interface == wirelessInterface && changed.contains(QStringLiteral("ActiveAccessPoint"))) {
        notify(Change::wifiInterface);
    } else if (interface == deviceInterface && changed.contains(QStringLiteral("State"))) {
        // State changes on a device that no read has yet seen as Wi-Fi count as path changes.
        notify(wifiDevices_.contains(message.path()) ? Change::wifiInterface : Change::path);
    }
}

void NetworkManagerConnectivitySource::read(
    QObject* context, std::function<void(std::optional<NetworkPathReading>)> done)
{
    auto reading = std::make_shared<Reading>();
    reading->context = context;
    reading->done = std::move(done);
    // The manager's call counts as one. With two devices and one active connection the count goes
    // to 4 before its own finish() takes it to 3, so the reading can't end while those calls are
    // out.
    reading->pending = 1;
    getAll(bus_, managerPath, managerInterface, this, [this, reading](std::optional<QVariantMap> manager) {
        if (!manager) {
            reading->failed = true;
        } else {
            // A property missing from the reply reads as 0 or an empty string, which finish()
            // takes as not connected, not Wi-Fi and not metered.
            reading->state = manager->value(QStringLiteral("State")).toUInt();
            reading->primaryType = manager->value(QStringLiteral("PrimaryConnectionType")).toString();
            reading->metered = manager->value(QStringLiteral("Metered")).toUInt();
            readDevices(reading, objectPaths(manager->value(QStringLiteral("Devices"))));
            readActiveConnections(reading, objectPaths(manager->value(QStringLiteral("ActiveConnections"))));
        }
        finish(reading);
    });
}

void NetworkManagerConnectivitySource::readDevices(const std::shared_ptr<Reading>& reading, const QStringList& devices)
{
    for (int index = 0; index < devices.size(); ++index) {
        const QString path = devices.at(index);
        ++reading->pending;
        getAll(bus_, path, deviceInterface, this, [this, reading, index, path](std::optional<QVariantMap> device) {
            if (device) {
                NetworkManagerDevice& entry = reading->devices[index];
                entry.interfaceName = device->value(QStringLiteral("Interface"))
                                          .toString()
                                          .left(NetworkPathReading::maximumInterfaceNameLength);
                entry.state = device->value(QStringLiteral("State")).toUInt();
                entry.type = device->value(QStringLiteral("DeviceType")).toUInt();
                if (entry.type == deviceTypeWifi) {
                    // Remembered whatever its state, so that a later State signal from this path
                    // is reported as a Wi-Fi change.
                    wifiDevices_.insert(path);
                }
                if (entry.type == deviceTypeWifi && entry.state == deviceStateActivated) {
                    ++reading->pending;
                    getAll(
                        bus_, path, wirelessInterface, this, [this, reading, index](std::optional<QVariantMap> wifi) {
                            const QString accessPoint = wifi
                                ? wifi->value(QStringLiteral("ActiveAccessPoint")).value<QDBusObjectPath>().path()
                                : QString();
                            // D-Bus has no null object path; "/" says there is no access point.
                            if (!accessPoint.isEmpty() && accessPoint != QLatin1StringView("/")) {
                                ++reading->pending;
                                getAll(bus_, accessPoint, accessPointInterface, this,
                                    [this, reading, index](std::optional<QVariantMap> point) {
                                        if (point) {
                                            // The entry exists already: this call is sent only
                                            // after the device's reply made it.
                                            NetworkManagerDevice& owner = reading->devices[index];
                                            owner.ssid = point->value(QStringLiteral("Ssid"))
                                                             .toByteArray()
                                                             .left(NetworkPathReading::maximumSsidBytes);
                                            owner.strength = int(point->value(QStringLiteral("Strength")).toUInt());
                                        }
                                        finish(reading);
                                    });
                            }
                            // Takes off the wireless call itself; an access point call sent above
                            // is still counted.
                            finish(reading);
                        });
                }
            }
            finish(reading);
        });
    }
}

void NetworkManagerConnectivitySource::readActiveConnections(
    const std::shared_ptr<Reading>& reading, const QStringList& connections)
{
    for (int index = 0; index < connections.size(); ++index) {
        ++reading->pending;
        getAll(bus_, connections.at(index), activeConnectionInterface, this,
            [this, reading, index](std::optional<QVariantMap> connection) {
                if (connection) {
                    reading->connections[index] = {connection->value(QStringLiteral("Type")).toString(),
                        PerceivedCharacters::prefix(connection->value(QStringLiteral("Id")).toString(),
                            VPNConfiguration::maximumNameCharacters)};
                }
                finish(reading);
            });
    }
}

void NetworkManagerConnectivitySource::finish(const std::shared_ptr<Reading>& reading)
{
    // The count drops even when the receiver is gone. isAvailable_ then keeps its former value.
    if (--reading->pending > 0 || !reading->context) {
        return;
    }
    isAvailable_ = !reading->failed;
    if (reading->failed) {
        reading->done(std::nullopt);
        return;
    }
    NetworkPathReading result;
    result.isSatisfied = reading->state == stateConnectedSite || reading->state == stateConnectedGlobal;
    result.usesWifi = reading->primaryType == QLatin1StringView("802-11-wireless");
    // NM_METERED_YES and NM_METERED_GUESS_YES.
    result.isExpensive = reading->metered == 1 || reading->metered == 3;
    for (const auto& [index, device] : reading->devices) {
        if (device.state != deviceStateActivated) {
            continue;
        }
        result.interfaces.append(device.interfaceName);
        // The first activated Wi-Fi device with an answered access point wins; one whose access
        // point failed is passed over for the next.
        if (device.type == deviceTypeWifi && !result.wifiSsid && device.ssid) {
            result.wifiSsid = device.ssid;
            result.wifiRssi = ProcNetWireless::readSignalLevel(wirelessTablePath_, device.interfaceName);
            result.wifiStrength = device.strength;
        }
    }
    // With a wired connection at 0, a WireGuard one at 1 and a VPN at 2, the name is that of 1.
    for (const auto& [index, connection] : reading->connections) {
        if (connection.type == QLatin1StringView("vpn") || connection.type == QLatin1StringView("wireguard")) {
            result.vpnName = connection.id;
            break;
        }
    }
    reading->done(result);
}

} // namespace larkspire
