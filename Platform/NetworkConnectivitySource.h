#pragma once

// The network connection as the connectivity monitor reads it: whether the
// default path reaches the internet, over which kind of link, whether it is
// metered, the interfaces that are up, the joined Wi-Fi network and its
// signal, and the active VPN's name. The source announces changes of the
// path and of the Wi-Fi link apart, since the monitor lets the latter settle.
//
// Implementations: NetworkManagerConnectivitySource (Linux: NetworkManager on
// the system bus) and InactiveNetworkConnectivitySource (nothing, unavailable).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace larkspire {

struct NetworkPathReading {
    // What a Wi-Fi network's name holds at most.
    static constexpr qsizetype maximumSsidBytes = 32;
    // What an interface's name holds at most.
    static constexpr qsizetype maximumInterfaceNameLength = 15;

    // The default path reaches the internet.
    bool isSatisfied = false;
    // The default path goes over a Wi-Fi link.
    bool usesWifi = false;
    bool isExpensive = false;
    bool isConstrained = false;
    // The names of the interfaces that are up, in the system's order.
    QStringList interfaces;
    // The joined Wi-Fi network's name as raw bytes; none without one.
    std::optional<QByteArray> wifiSsid;
    // Received signal strength in dBm, where the system gives it.
    std::optional<int> wifiRssi;
    // Signal quality in percent, where no dBm level is known.
    std::optional<int> wifiStrength;
    // The name of the first active VPN connection, untrimmed.
    std::optional<QString> vpnName;
};

class NetworkConnectivitySource {
public:
    // The path, the Wi-Fi link, or the whole service, which came back after it was gone.
    enum class Change { path, wifiInterface, serviceReturned };

    virtual ~NetworkConnectivitySource() = default;

    // False when the system service is not there: nothing is ever delivered.
    virtual bool isAvailable() const = 0;
    // Calls `onChange` on the main thread for every change until stop().
    virtual void start(std::function<void(Change)> onChange) = 0;
    virtual void stop() = 0;
    // Reads the current state without blocking and hands it to `done` on the
    // thread of `context`; none when the service did not answer.
    virtual void read(QObject* context, std::function<void(std::optional<NetworkPathReading>)> done) = 0;

protected:
    NetworkConnectivitySource() = default;
    NetworkConnectivitySource(const NetworkConnectivitySource&) = default;
    NetworkConnectivitySource& operator=(const NetworkConnectivitySource&) = default;
};

} // namespace larkspire
