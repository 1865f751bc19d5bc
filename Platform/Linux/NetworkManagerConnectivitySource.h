#pragma once

// The network connection from NetworkManager on the system bus. The path is
// the manager's: it reaches the internet at State 60 or 70 (a default
// route), goes over Wi-Fi when the primary connection is "802-11-wireless",
// and is expensive when Metered is 1 or 3 (yes, guessed yes); it is never
// constrained. The interfaces are those of the devices at State 100. The
// Wi-Fi network is the active access point of the first activated Wi-Fi
// device: its Ssid bytes, and its level from /proc/net/wireless, else its
// Strength. The VPN's name is the Id of the first active connection of Type
// "vpn" or "wireguard".
//
// Changes of the manager's properties are path changes; changes of a Wi-Fi
// device's ActiveAccessPoint or State and of the manager's WirelessEnabled
// are Wi-Fi link changes. Only signals of the name's current owner count
// (QtDBus follows the owner of the well-known name), every call is
// asynchronous with a time limit, and without NetworkManager nothing is
// delivered and the source reports itself unavailable.

#include "Platform/NetworkConnectivitySource.h"

#include <QDBusConnection>
#include <QSet>

class QDBusMessage;
class QDBusServiceWatcher;

namespace larkspire {

class NetworkManagerConnectivitySource final : public QObject, public NetworkConnectivitySource {
    Q_OBJECT
public:
    explicit NetworkManagerConnectivitySource(QDBusConnection bus, QString wirelessTablePath = QString());
    ~NetworkManagerConnectivitySource() override;

    bool isAvailable() const override { return isAvailable_; }
    void start(std::function<void(Change)> onChange) override;
    void stop() override;
    void read(QObject* context, std::function<void(std::optional<NetworkPathReading>)> done) override;

private Q_SLOTS:
    void receivePropertiesChanged(const QDBusMessage& message);

private:
    struct Reading;

    void notify(Change change) const;
    void readDevices(const std::shared_ptr<Reading>& reading, const QStringList& devices);
    void readActiveConnections(const std::shared_ptr<Reading>& reading, const QStringList& connections);
    void finish(const std::shared_ptr<Reading>& reading);

    QDBusConnection bus_;
    QString wirelessTablePath_;
    QDBusServiceWatcher* ownerWatcher_ = nullptr;
    std::function<void(Change)> onChange_;
    bool isStarted_ = false;
    bool isAvailable_ = false;
    QSet<QString> wifiDevices_;
};

} // namespace larkspire
