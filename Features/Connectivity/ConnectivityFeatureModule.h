#pragma once

// The connectivity feature: one connectivity monitor on the platform's
// network source, shared by the Wi-Fi and the VPN view model through a lease
// (both fill the shell's wifi and vpn slots, whose monitoring the shell
// switches on at launch and off at termination, never under UI tests); the
// events handler that shows the Bluetooth (handed over by its feature), Wi-Fi,
// hotspot, no-internet and VPN notices; the VPN home page and the Wi-Fi and VPN settings pages.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"
#include "Platform/InstalledApplications.h"
#include "Platform/NetworkConnectivitySource.h"
#include "Platform/NetworkSettingsLauncher.h"
#include "Platform/RemoteHotspotSession.h"
#include "Platform/VpnServices.h"

#include <functional>
#include <memory>

namespace larkspire {

struct BluetoothConnectionNotice;
struct FeatureEnvironment;
class HotspotBatteryMonitor;
class NotchConnectivityEventsHandler;
class NotchViewModel;
class SharedConnectivityMonitorLease;
class VpnPageViewModel;
class VpnViewModel;
class WifiMonitor;
class WifiViewModel;

// What the feature asks of the platform; an empty entry is its inactive twin.
struct ConnectivityPlatform {
    std::unique_ptr<NetworkConnectivitySource> network;
    std::unique_ptr<VpnServices> vpn;
    std::unique_ptr<NetworkSettingsLauncher> networkSettings;
    std::unique_ptr<InstalledApplications> applications;
    // None on Linux.
    std::unique_ptr<RemoteHotspotSession> hotspotSession;
    // Opens the settings window at the VPN section.
    std::function<void()> openVpnSettings;
};

class ConnectivityFeatureModule final : public FeatureModule {
public:
    explicit ConnectivityFeatureModule(std::function<ConnectivityPlatform(bool isRunningUITests)> makePlatform);
    ~ConnectivityFeatureModule() override;

    QString name() const override { return QStringLiteral("Connectivity"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Connectivity"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    WifiMonitor* monitor() const { return monitor_.get(); }
    WifiViewModel* wifiViewModel() const { return wifiViewModel_.get(); }
    VpnViewModel* vpnViewModel() const { return vpnViewModel_.get(); }
    VpnPageViewModel* vpnHomePageModel() const { return vpnHomePageModel_.get(); }
    VpnPageViewModel* vpnSettingsPageModel() const { return vpnSettingsPageModel_.get(); }
    NotchConnectivityEventsHandler* handler() const { return handler_.get(); }

private:
    void buildMonitor(FeatureEnvironment& environment);
    void observeHotspotSettings(NotchViewModel& notch);

    std::function<ConnectivityPlatform(bool isRunningUITests)> makePlatform_;
    // The Bluetooth feature's notice, which this feature's handler shows.
    const BluetoothConnectionNotice* bluetoothNotice_ = nullptr;
    NotchViewModel* notch_ = nullptr;
    ConnectivityPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    std::unique_ptr<HotspotBatteryMonitor> hotspotBatteryMonitor_;
    std::unique_ptr<WifiMonitor> monitor_;
    std::unique_ptr<SharedConnectivityMonitorLease> lease_;
    std::unique_ptr<WifiViewModel> wifiViewModel_;
    std::unique_ptr<VpnViewModel> vpnViewModel_;
    std::unique_ptr<VpnPageViewModel> vpnHomePageModel_;
    std::unique_ptr<VpnPageViewModel> vpnSettingsPageModel_;
    std::unique_ptr<NotchConnectivityEventsHandler> handler_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
