#pragma once

// The Bluetooth notices' platform services of this desktop: BlueZ on the
// system bus, the kernel's accessory batteries, and no records of another
// system. Under UI tests all of them are inactive.

#include "Platform/BluetoothPlatformServices.h"

namespace larkspire::DesktopBluetoothPlatform {

BluetoothPlatformServices make(bool isRunningUITests);

} // namespace larkspire::DesktopBluetoothPlatform
