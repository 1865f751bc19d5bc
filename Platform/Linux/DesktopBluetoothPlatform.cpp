#include "Platform/Linux/DesktopBluetoothPlatform.h"

#include "Foundation/Logging.h"
#include "Platform/InactiveBluetoothSystemRecords.h"
#include "Platform/Linux/BlueZDeviceDirectory.h"
#include "Platform/Linux/SysfsAccessoryBatteries.h"
#include "Platform/Linux/SysfsPowerSupplyReader.h"

namespace larkspire::DesktopBluetoothPlatform {

LARKSPIRE_LOGGER(lcBluetoothPlatform, "larkspire.platform.bluetooth")

BluetoothPlatformServices make(bool isRunningUITests)
{
    // Returning first means that a UI test run neither connects to the system bus nor logs the
    // notice below.
    if (isRunningUITests) {
        return BluetoothPlatformServices::inactive();
    }
    qCInfo(lcBluetoothPlatform) << "the Bluetooth preferences domain and the pmset and system_profiler tools exist only"
                                   " on another system: their battery levels and product ids are unavailable here";
    return {std::make_unique<BlueZDeviceDirectory>(QDBusConnection::systemBus()),
        std::make_unique<SysfsAccessoryBatteries>(SysfsPowerSupplyReader::defaultRoot()),
        std::make_shared<InactiveBluetoothSystemRecords>()};
}

} // namespace larkspire::DesktopBluetoothPlatform
