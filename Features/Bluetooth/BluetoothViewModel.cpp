/*
 * Turns the service's list and last device into the single device that is shown. Both publishers
 * write the same fields through show, and the list alone decides whether anything is connected.
 */
#include "BluetoothViewModel.h"

#include "BluetoothService.h"

#include "Foundation/MainThread.h"

#include <QPointer>

namespace larkspire {

BluetoothViewModel::BluetoothViewModel(BluetoothService& bluetoothService, QObject* parent)
    : QObject(parent), bluetoothService_(bluetoothService)
{
    subscriptions_.add(bluetoothService_.connectedDevices.subscribe(
        this, [guard = QPointer(this)](const QList<BluetoothAudioDevice>& devices) {
            postToMainThread(guard.data(), [guard, devices] {
                if (guard) {
                    guard->receiveDevices(devices);
                }
            });
        }));
    subscriptions_.add(bluetoothService_.lastConnectedDevice.subscribe(
        this, [guard = QPointer(this)](const std::optional<BluetoothAudioDevice>& device) {
            postToMainThread(guard.data(), [guard, device] {
                if (guard) {
                    guard->receiveLastConnected(device);
                }
            });
        }));
}

void BluetoothViewModel::show(const BluetoothAudioDevice& device)
{
    name.set(device.name);
    batteryLevel.set(device.batteryLevel);
    deviceType.set(device.deviceType);
}

void BluetoothViewModel::receiveDevices(const QList<BluetoothAudioDevice>& devices)
{
    // Read before connected changes, since the event depends on the step from no device to some. A
    // second device joining the first updates the fields but sets no event.
    const bool wasConnected = connected.value();
    connected.set(!devices.isEmpty());
    if (devices.isEmpty()) {
        name.set(QStringLiteral("Unknown"));
        batteryLevel.set(std::nullopt);
        deviceType.set(BluetoothAudioDeviceType::generic);
        return;
    }
    show(devices.constLast());
    if (!wasConnected) {
        event.set(BluetoothEvent::connected);
    }
}

void BluetoothViewModel::receiveLastConnected(const std::optional<BluetoothAudioDevice>& device)
{
    // The last device can still be set when the list is already empty; showing it then would
    // overwrite the "Unknown" state. The service publishes the list before the last device, so a
    // new connection passes this test.
    if (device && connected.value()) {
        show(*device);
    }
}

} // namespace larkspire
