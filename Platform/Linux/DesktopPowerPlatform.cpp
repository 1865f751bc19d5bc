/*
 * Builds the power services in the positional order PowerPlatformServices expects. There is no
 * test-mode switch here: each call creates new live services, two of them on the system bus.
 */
#include "Platform/Linux/DesktopPowerPlatform.h"

#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "Platform/Linux/PowerProfilesLowPowerModeSource.h"
#include "Platform/Linux/UPowerPowerSourceMonitor.h"

namespace larkspire::DesktopPowerPlatform {

PowerPlatformServices make()
{
    return {
        std::make_unique<UPowerPowerSourceMonitor>(QDBusConnection::systemBus(), SysfsPowerSupplyReader::defaultRoot()),
        std::make_unique<PowerProfilesLowPowerModeSource>(QDBusConnection::systemBus()),
        std::make_unique<OnDemandSoundFilePlayback>()};
}

} // namespace larkspire::DesktopPowerPlatform
