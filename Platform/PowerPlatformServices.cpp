#include "Platform/PowerPlatformServices.h"

#include "Platform/InactiveLowPowerModeSource.h"
#include "Platform/InactivePowerSourceMonitor.h"

namespace larkspire {

PowerPlatformServices PowerPlatformServices::inactive()
{
    return {std::make_unique<InactivePowerSourceMonitor>(), std::make_unique<InactiveLowPowerModeSource>()};
}

} // namespace larkspire
