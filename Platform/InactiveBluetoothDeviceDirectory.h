#pragma once

// A Bluetooth system with no adapter: off, and no list of devices.

#include "Platform/BluetoothDeviceDirectory.h"

namespace larkspire {

class InactiveBluetoothDeviceDirectory final : public BluetoothDeviceDirectory {
    Q_OBJECT
public:
    using BluetoothDeviceDirectory::BluetoothDeviceDirectory;

    void start() override { }
    bool isPoweredOn() const override { return false; }
    std::optional<QList<BluetoothDeviceRecord>> pairedDevices() const override { return std::nullopt; }
};

} // namespace larkspire
