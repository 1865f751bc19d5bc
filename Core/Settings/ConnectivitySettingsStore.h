/*
 * Declares a store whose settings are generated by macros, each from a type, a member name, a
 * storage key and a fallback value. The durations also name a clamp function, and the styles use
 * the enum form of the macro. The settings carry no side effects of their own here, in contrast to
 * the application store with its change handlers, so the only logic left to the class is its
 * resets, which assign the settings group by group.
 */
#pragma once

// The settings of the personal-hotspot activity, the Focus on and off notices,
// the Bluetooth device notice, the Wi-Fi, VPN, VPN-disconnected and
// no-Internet notices, and the VPN page. Main thread only.

#include "Core/Settings/BluetoothAppearanceStyle.h"
#include "Core/Settings/BluetoothBatteryIndicatorStyle.h"
#include "Core/Settings/FocusAppearanceStyle.h"
#include "Core/Settings/HotspotAppearanceStyle.h"
#include "Core/Settings/SettingProperties.h"

namespace larkspire {

// Each setting belongs to exactly one of the four resets, so calling all four restores the whole
// store and their order does not matter.
class ConnectivitySettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    // Explicit, so that a UserDefaults object is not silently converted to a store.
    explicit ConnectivitySettingsStore(UserDefaults& defaults);

    // Each reset restores its settings from the defaults table through their setters.
    void resetFocus();
    // Covers the notice, its duration and style, and how the battery is drawn.
    void resetBluetooth();
    // Includes the personal-hotspot activity, whose style is set to minimal directly and not
    // looked up.
    void resetWifi();
    // Covers both VPN notices and the VPN page, including the selected service.
    void resetVpn();

    // The key ties a setting to its stored value: under a changed key the earlier value would no
    // longer be found and the setting would start from its default. The durations share one clamp
    // function, so their limits change together. The resets name their settings one by one, so a
    // setting added here is restored only once it is added to a reset too.
    LARKSPIRE_STORED_SETTING(bool, isHotspotLiveActivityEnabled, QStringLiteral("settings.live.hotspot"), true)
    LARKSPIRE_STORED_SETTING(bool, isFocusLiveActivityEnabled, QStringLiteral("settings.live.focus"), true)
    LARKSPIRE_STORED_SETTING(bool, isFocusOnAutoHideEnabled, QStringLiteral("settings.live.focus.autoHide"), false)
    LARKSPIRE_STORED_SETTING(qint64, focusOnTemporaryActivityDuration,
        QStringLiteral("settings.temporary.focusOn.duration"), 3, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_ENUM_SETTING(FocusAppearanceStyle, focusAppearanceStyle,
        QStringLiteral("settings.focus.appearanceStyle"), FocusAppearanceStyle::iconsOnly)
    LARKSPIRE_STORED_SETTING(
        bool, isBluetoothTemporaryActivityEnabled, QStringLiteral("settings.temporary.bluetooth"), true)
    LARKSPIRE_STORED_SETTING(qint64, bluetoothTemporaryActivityDuration,
        QStringLiteral("settings.temporary.bluetooth.duration"), 5, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_ENUM_SETTING(BluetoothAppearanceStyle, bluetoothAppearanceStyle,
        QStringLiteral("settings.bluetooth.appearanceStyle"), BluetoothAppearanceStyle::compact)
    LARKSPIRE_STORED_SETTING(
        bool, isBluetoothBatteryStrokeEnabled, QStringLiteral("settings.bluetooth.batteryStrokeEnabled"), false)
    LARKSPIRE_STORED_ENUM_SETTING(BluetoothBatteryIndicatorStyle, bluetoothBatteryIndicatorStyle,
        QStringLiteral("settings.bluetooth.batteryIndicatorStyle"), BluetoothBatteryIndicatorStyle::percent)
    LARKSPIRE_STORED_SETTING(bool, isWifiTemporaryActivityEnabled, QStringLiteral("settings.temporary.wifi"), true)
    LARKSPIRE_STORED_SETTING(qint64, wifiTemporaryActivityDuration, QStringLiteral("settings.temporary.wifi.duration"),
        3, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_SETTING(bool, isVpnTemporaryActivityEnabled, QStringLiteral("settings.temporary.vpn"), true)
    LARKSPIRE_STORED_SETTING(qint64, vpnTemporaryActivityDuration, QStringLiteral("settings.temporary.vpn.duration"), 5,
        &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_SETTING(
        bool, isVpnDisconnectedTemporaryActivityEnabled, QStringLiteral("settings.temporary.vpnDisconnected"), true)
    LARKSPIRE_STORED_SETTING(qint64, vpnDisconnectedTemporaryActivityDuration,
        QStringLiteral("settings.temporary.vpnDisconnected.duration"), 5, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_SETTING(
        bool, isNoInternetTemporaryActivityEnabled, QStringLiteral("settings.temporary.noInternet"), true)
    LARKSPIRE_STORED_SETTING(bool, isVPNDetailVisible, QStringLiteral("settings.network.showVPNDetail"), false)
    LARKSPIRE_STORED_ENUM_SETTING(HotspotAppearanceStyle, hotspotAppearanceStyle,
        QStringLiteral("settings.network.hotspotAppearanceStyle"), HotspotAppearanceStyle::minimal)
    // The VPN service chosen on the VPN page; empty when none is chosen.
    LARKSPIRE_STORED_SETTING(QString, selectedVPNID, QStringLiteral("settings.vpn.selectedID"), QString())
    LARKSPIRE_STORED_SETTING(
        bool, isFocusOffTemporaryActivityEnabled, QStringLiteral("settings.temporary.focusOff"), true)
    LARKSPIRE_STORED_SETTING(qint64, focusOffTemporaryActivityDuration,
        QStringLiteral("settings.temporary.focusOff.duration"), 3, &clampTemporaryActivityDuration)
};

} // namespace larkspire
