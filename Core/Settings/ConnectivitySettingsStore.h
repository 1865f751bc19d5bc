#pragma once

// The settings of the personal-hotspot activity, the Focus on and off notices,
// the Bluetooth device notice, the Wi-Fi, VPN, VPN-disconnected and
// no-Internet notices, and the VPN page. Main thread only.

#include "Core/Settings/BluetoothAppearanceStyle.h"
#include "Core/Settings/BluetoothBatteryIndicatorStyle.h"
#include "Core/Settings/FocusAppearanceStyle.h"
#include "Core/Settings/HotspotAppearanceStyle.h"
#include "Core/Settings/StoredDefault.h"

namespace larkspire {

class ConnectivitySettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    explicit ConnectivitySettingsStore(UserDefaults& defaults);

    // Each reset restores its settings from the defaults table through their setters.
    void resetFocus();
    void resetBluetooth();
    void resetWifi();
    void resetVpn();

    StoredDefault<bool> isHotspotLiveActivityEnabled {*this, QStringLiteral("settings.live.hotspot"), true};
    StoredDefault<bool> isFocusLiveActivityEnabled {*this, QStringLiteral("settings.live.focus"), true};
    StoredDefault<bool> isFocusOnAutoHideEnabled {*this, QStringLiteral("settings.live.focus.autoHide"), false};
    StoredDefault<qint64> focusOnTemporaryActivityDuration {
        *this, QStringLiteral("settings.temporary.focusOn.duration"), 3, &clampTemporaryActivityDuration};
    StoredDefault<FocusAppearanceStyle> focusAppearanceStyle {
        *this, QStringLiteral("settings.focus.appearanceStyle"), FocusAppearanceStyle::iconsOnly};
    StoredDefault<bool> isBluetoothTemporaryActivityEnabled {
        *this, QStringLiteral("settings.temporary.bluetooth"), true};
    StoredDefault<qint64> bluetoothTemporaryActivityDuration {
        *this, QStringLiteral("settings.temporary.bluetooth.duration"), 5, &clampTemporaryActivityDuration};
    StoredDefault<BluetoothAppearanceStyle> bluetoothAppearanceStyle {
        *this, QStringLiteral("settings.bluetooth.appearanceStyle"), BluetoothAppearanceStyle::compact};
    StoredDefault<bool> isBluetoothBatteryStrokeEnabled {
        *this, QStringLiteral("settings.bluetooth.batteryStrokeEnabled"), false};
    StoredDefault<BluetoothBatteryIndicatorStyle> bluetoothBatteryIndicatorStyle {
        *this, QStringLiteral("settings.bluetooth.batteryIndicatorStyle"), BluetoothBatteryIndicatorStyle::percent};
    StoredDefault<bool> isWifiTemporaryActivityEnabled {*this, QStringLiteral("settings.temporary.wifi"), true};
    StoredDefault<qint64> wifiTemporaryActivityDuration {
        *this, QStringLiteral("settings.temporary.wifi.duration"), 3, &clampTemporaryActivityDuration};
    StoredDefault<bool> isVpnTemporaryActivityEnabled {*this, QStringLiteral("settings.temporary.vpn"), true};
    StoredDefault<qint64> vpnTemporaryActivityDuration {
        *this, QStringLiteral("settings.temporary.vpn.duration"), 5, &clampTemporaryActivityDuration};
    StoredDefault<bool> isVpnDisconnectedTemporaryActivityEnabled {
        *this, QStringLiteral("settings.temporary.vpnDisconnected"), true};
    StoredDefault<qint64> vpnDisconnectedTemporaryActivityDuration {
        *this, QStringLiteral("settings.temporary.vpnDisconnected.duration"), 5, &clampTemporaryActivityDuration};
    StoredDefault<bool> isNoInternetTemporaryActivityEnabled {
        *this, QStringLiteral("settings.temporary.noInternet"), true};
    StoredDefault<bool> isVPNDetailVisible {*this, QStringLiteral("settings.network.showVPNDetail"), false};
    StoredDefault<HotspotAppearanceStyle> hotspotAppearanceStyle {
        *this, QStringLiteral("settings.network.hotspotAppearanceStyle"), HotspotAppearanceStyle::minimal};
    // The VPN service chosen on the VPN page; empty when none is chosen.
    StoredDefault<QString> selectedVPNID {*this, QStringLiteral("settings.vpn.selectedID"), QString()};
    StoredDefault<bool> isFocusOffTemporaryActivityEnabled {*this, QStringLiteral("settings.temporary.focusOff"), true};
    StoredDefault<qint64> focusOffTemporaryActivityDuration {
        *this, QStringLiteral("settings.temporary.focusOff.duration"), 3, &clampTemporaryActivityDuration};
};

} // namespace larkspire
