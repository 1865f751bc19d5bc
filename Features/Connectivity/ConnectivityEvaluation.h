#pragma once

// What one reading of the network path means for the connectivity features:
// the three flags, whether the internet is reachable, the Wi-Fi network's
// name and signal level and the VPN's name. Pure; the monitor runs it on
// every change.

#include "WifiMonitoring.h"

#include "Platform/NetworkConnectivitySource.h"

#include <optional>

namespace larkspire {

struct ConnectivityEvaluation {
    bool isInternetAvailable = false;
    WifiStatus status;
    std::optional<QString> wifiName;
    double wifiSignalLevel = 0;
    std::optional<QString> vpnName;

    bool operator==(const ConnectivityEvaluation&) const = default;

    // `isTetherDevice`: whether the joined network is a personal hotspot of the
    // user's own devices, asked only where the path alone does not tell.
    static ConnectivityEvaluation evaluate(const NetworkPathReading& reading, bool isTetherDevice = false);

    // 1 at 0 dBm or more, else (rssi + 90) / 60 within 0.08 ... 1.
    static double signalLevel(int rssi);
    // A percentage of signal quality in the same bounds.
    static double signalLevelFromStrength(int strength);
    // The name's bytes as UTF-8 (invalid bytes replaced), trimmed; none when blank.
    static std::optional<QString> networkName(const QByteArray& ssid);
    // A tunnel interface's name: "utun", "ipsec", "ppp", "tun" or "wg" first, in any case.
    static bool isTunnelInterface(const QString& name);
};

} // namespace larkspire
