#pragma once

// One paired Bluetooth device as the system describes it. `identity` is the
// system's own stable name for the device (BlueZ's object path), which stays
// the same across reconnections and exists whether or not the device reports
// a name or an address.

#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

struct BluetoothDeviceRecord {
    QString identity;
    std::optional<QString> name;
    std::optional<QString> address;
    bool isConnected = false;
    // The service class UUIDs it offers, in the 128-bit lower-case form.
    QStringList serviceUUIDs;
    // The 24-bit class of device.
    std::optional<quint32> classOfDevice;
    // The device id record: "bluetooth:v004Cp2014d0100" or "usb:v05ACp…".
    std::optional<QString> modalias;
    // The level the device reports through its battery service, as received.
    std::optional<int> batteryPercentage;

    bool operator==(const BluetoothDeviceRecord&) const = default;
};

} // namespace larkspire
