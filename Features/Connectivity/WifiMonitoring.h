#pragma once

// The connectivity monitor as its two clients, the Wi-Fi and the VPN view
// model, see it: three flags handed to status handlers on the main thread,
// and the values those handlers read. Handlers are never removed; clients
// capture themselves weakly in them. Main thread only.

#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

struct WifiStatus {
    // Joined to an ordinary Wi-Fi network (not a personal hotspot).
    bool wifi = false;
    bool hotspot = false;
    bool vpn = false;

    bool operator==(const WifiStatus&) const = default;
};

class WifiMonitoring {
public:
    using StatusHandler = std::function<void(const WifiStatus&)>;
    using BatteryHandler = std::function<void(int level)>;

    virtual ~WifiMonitoring() = default;

    virtual std::optional<QString> currentWiFiName() const = 0;
    virtual std::optional<QString> currentVPNName() const = 0;
    virtual bool isInternetAvailable() const = 0;
    virtual double currentWiFiSignalLevel() const = 0;
    virtual std::optional<int> currentHotspotBatteryLevel() const = 0;

    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
    // Called at once with the last status when there is one.
    virtual void addStatusChangeHandler(StatusHandler handler) = 0;
    virtual void addHotspotBatteryChangeHandler(BatteryHandler handler) = 0;

protected:
    WifiMonitoring() = default;
    WifiMonitoring(const WifiMonitoring&) = default;
    WifiMonitoring& operator=(const WifiMonitoring&) = default;
};

// What a client does without a lease: it starts and stops the monitor itself.
inline std::function<void(bool)> directMonitorStateUpdate(WifiMonitoring& monitor)
{
    return [&monitor](bool on) {
        if (on) {
            monitor.startMonitoring();
        } else {
            monitor.stopMonitoring();
        }
    };
}

} // namespace larkspire
