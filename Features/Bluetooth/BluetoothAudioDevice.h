#pragma once

// One connected Bluetooth audio device as the feature shows it. `id` is new
// each time a value is built from a system device; `identity` is the
// system's own stable name of the device, by which connections are tracked,
// so a device without a name or an address keeps its place in the list.

#include "BluetoothAudioDeviceType.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace larkspire {

struct BluetoothAudioDevice {
    QUuid id;
    // The system's name, else "Bluetooth Device".
    QString name;
    // The system's address, else "Unknown".
    QString address;
    // 0...100 when some source knows it.
    std::optional<int> batteryLevel;
    BluetoothAudioDeviceType deviceType = BluetoothAudioDeviceType::generic;
    QString identity;

    bool operator==(const BluetoothAudioDevice&) const = default;
};

} // namespace larkspire
