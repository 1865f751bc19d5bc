/*
 * Restores the connectivity settings in four groups: Focus, Bluetooth, Wi-Fi and VPN. Most
 * defaults are looked up by the setting's own key and assigned through its setter, so a reset
 * takes the same path as any other change. The constructor only hands the user defaults to the
 * base class.
 */
#include "Core/Settings/ConnectivitySettingsStore.h"

namespace larkspire {

ConnectivitySettingsStore::ConnectivitySettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

void ConnectivitySettingsStore::resetFocus()
{
    isFocusLiveActivityEnabled.set(defaultBool(isFocusLiveActivityEnabled.key()));
    isFocusOnAutoHideEnabled.set(defaultBool(isFocusOnAutoHideEnabled.key()));
    focusOnTemporaryActivityDuration.set(defaultInt(focusOnTemporaryActivityDuration.key()));
    // Goes back to a fixed case without asking the defaults table, so a changed table entry would
    // not alter this reset.
    focusAppearanceStyle.set(FocusAppearanceStyle::iconsOnly);
    isFocusOffTemporaryActivityEnabled.set(defaultBool(isFocusOffTemporaryActivityEnabled.key()));
    focusOffTemporaryActivityDuration.set(defaultInt(focusOffTemporaryActivityDuration.key()));
}

void ConnectivitySettingsStore::resetBluetooth()
{
    isBluetoothTemporaryActivityEnabled.set(defaultBool(isBluetoothTemporaryActivityEnabled.key()));
    bluetoothTemporaryActivityDuration.set(defaultInt(bluetoothTemporaryActivityDuration.key()));
    // Only the exact text "detailed" selects the detailed style; any other default gives compact.
    bluetoothAppearanceStyle.set(defaultString(bluetoothAppearanceStyle.key()) == u"detailed"
            ? BluetoothAppearanceStyle::detailed
            : BluetoothAppearanceStyle::compact);
    isBluetoothBatteryStrokeEnabled.set(defaultBool(isBluetoothBatteryStrokeEnabled.key()));
    // Likewise, only "circle" selects the circle, and any other default gives percent.
    bluetoothBatteryIndicatorStyle.set(defaultString(bluetoothBatteryIndicatorStyle.key()) == u"circle"
            ? BluetoothBatteryIndicatorStyle::circle
            : BluetoothBatteryIndicatorStyle::percent);
}

// Takes in the hotspot activity and the no-Internet notice as well as the Wi-Fi notice.
void ConnectivitySettingsStore::resetWifi()
{
    isHotspotLiveActivityEnabled.set(defaultBool(isHotspotLiveActivityEnabled.key()));
    isWifiTemporaryActivityEnabled.set(defaultBool(isWifiTemporaryActivityEnabled.key()));
    wifiTemporaryActivityDuration.set(defaultInt(wifiTemporaryActivityDuration.key()));
    isNoInternetTemporaryActivityEnabled.set(defaultBool(isNoInternetTemporaryActivityEnabled.key()));
    // A fixed case, as with the Focus style.
    hotspotAppearanceStyle.set(HotspotAppearanceStyle::minimal);
}

void ConnectivitySettingsStore::resetVpn()
{
    isVpnTemporaryActivityEnabled.set(defaultBool(isVpnTemporaryActivityEnabled.key()));
    vpnTemporaryActivityDuration.set(defaultInt(vpnTemporaryActivityDuration.key()));
    isVpnDisconnectedTemporaryActivityEnabled.set(defaultBool(isVpnDisconnectedTemporaryActivityEnabled.key()));
    vpnDisconnectedTemporaryActivityDuration.set(defaultInt(vpnDisconnectedTemporaryActivityDuration.key()));
    isVPNDetailVisible.set(defaultBool(isVPNDetailVisible.key()));
    // The chosen service is reset along with the notices, so a user's selection is lost here.
    selectedVPNID.set(defaultString(selectedVPNID.key()));
}

} // namespace larkspire
