/*
 * Shows a connected-device notice in the notch for a Bluetooth event. The event's own value is not
 * looked at: the notice is built over the Bluetooth model, and the switch and duration are read
 * from the settings at that moment, so a changed setting counts from the next event on.
 */
#include "NotchConnectivityEventsHandler.h"

#include "BluetoothConnectedNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

NotchConnectivityEventsHandler::NotchConnectivityEventsHandler(
    NotchViewModel& notchViewModel, SettingsViewModel& settingsViewModel, BluetoothViewModel& bluetoothViewModel)
    : notchViewModel_(notchViewModel), settingsViewModel_(settingsViewModel), bluetoothViewModel_(bluetoothViewModel)
{
}

void NotchConnectivityEventsHandler::handleBluetooth(BluetoothEvent)
{
    ConnectivitySettingsStore& connectivity = settingsViewModel_.connectivity();
    if (!connectivity.isBluetoothTemporaryActivityEnabled.value()) {
        return;
    }
    auto content = std::make_shared<BluetoothConnectedNotchContent>(
        bluetoothViewModel_, connectivity, settingsViewModel_.application());
    // The scale stretches the stored duration, and the product stays fractional: 5 at a scale of
    // 1.5 gives 7.5.
    const double duration = settingsViewModel_.temporaryActivityDurationScale()
        * double(connectivity.bluetoothTemporaryActivityDuration.value());
    notchViewModel_.send(NotchState::showTemporaryNotification(std::move(content), duration));
}

} // namespace larkspire
