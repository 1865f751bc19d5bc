#pragma once

// What the Bluetooth device notices ask of the system, built together by the
// desktop's factory (or from inactive twins under tests).

#include "Platform/AccessoryBatteryRegistry.h"
#include "Platform/BluetoothDeviceDirectory.h"
#include "Platform/BluetoothSystemRecords.h"

#include <functional>
#include <memory>

namespace larkspire {

struct BluetoothPlatformServices {
    std::unique_ptr<BluetoothDeviceDirectory> devices;
    std::unique_ptr<AccessoryBatteryRegistry> accessoryBatteries;
    std::shared_ptr<const BluetoothSystemRecords> systemRecords;

    // All inactive.
    static BluetoothPlatformServices inactive();
};

// Builds the services; the argument is true under UI tests, where only inactive twins are built.
using BluetoothPlatformFactory = std::function<BluetoothPlatformServices(bool isRunningUITests)>;

} // namespace larkspire
