/*
 * Fills the services bundle with newly made inactive twins, so callers share no state.
 */
#include "Platform/BluetoothPlatformServices.h"

#include "Platform/InactiveAccessoryBatteryRegistry.h"
#include "Platform/InactiveBluetoothDeviceDirectory.h"
#include "Platform/InactiveBluetoothSystemRecords.h"

namespace larkspire {

BluetoothPlatformServices BluetoothPlatformServices::inactive()
{
    // The braces fill the struct by position, so this order must follow its member declarations.
    return {std::make_unique<InactiveBluetoothDeviceDirectory>(), std::make_unique<InactiveAccessoryBatteryRegistry>(),
        std::make_shared<InactiveBluetoothSystemRecords>()};
}

} // namespace larkspire
