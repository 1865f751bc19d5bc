#pragma once

// Turns the Bluetooth device event into the connected-device notice, while
// its switch is on, for its duration times the program's duration scale.
// It plays no sound. Main thread only.

#include "BluetoothEvent.h"

namespace larkspire {

class BluetoothViewModel;
class NotchViewModel;
class SettingsViewModel;

class NotchConnectivityEventsHandler {
public:
    NotchConnectivityEventsHandler(
        NotchViewModel& notchViewModel, SettingsViewModel& settingsViewModel, BluetoothViewModel& bluetoothViewModel);

    void handleBluetooth(BluetoothEvent event);

private:
    NotchViewModel& notchViewModel_;
    SettingsViewModel& settingsViewModel_;
    BluetoothViewModel& bluetoothViewModel_;
};

} // namespace larkspire
