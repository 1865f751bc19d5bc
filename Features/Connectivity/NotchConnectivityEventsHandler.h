#pragma once

// Turns the Bluetooth device event, the Wi-Fi view model's announcements and
// the VPN view model's events into notch commands, each while its switch is
// on and for its duration times the program's duration scale: the Bluetooth,
// Wi-Fi and VPN notices, the hotspot live activity (whose hide is sent
// whatever the switch) and the no-internet notice, which stays until it is
// dismissed. It plays no sound. Main thread only.

#include "VpnEvent.h"
#include "WifiEvent.h"

#include "Core/FeatureServices/BluetoothConnectionNotice.h"

#include <optional>

namespace larkspire {

class NetworkSettingsLauncher;
class NotchViewModel;
class SettingsViewModel;
class VpnViewModel;
class WifiViewModel;

class NotchConnectivityEventsHandler {
public:
    // What the Wi-Fi and VPN notices are built from.
    struct Connectivity {
        WifiViewModel& wifi;
        VpnViewModel& vpn;
        NetworkSettingsLauncher& networkSettings;
    };

    // Without `connectivity` only the Bluetooth notice is shown; without its maker, none.
    NotchConnectivityEventsHandler(NotchViewModel& notchViewModel, SettingsViewModel& settingsViewModel,
        BluetoothConnectionNotice bluetooth, std::optional<Connectivity> connectivity = std::nullopt);

    void handleBluetooth(BluetoothEvent event);
    void handleWifi(WifiEvent event);
    void handleVpn(VpnEvent event);

private:
    double scaledDuration(qint64 seconds) const;

    NotchViewModel& notchViewModel_;
    SettingsViewModel& settingsViewModel_;
    BluetoothConnectionNotice bluetooth_;
    std::optional<Connectivity> connectivity_;
};

} // namespace larkspire
