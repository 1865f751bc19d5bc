/*
 * Builds the power services set from inactive twins, leaving no pointer null.
 */
#include "Platform/PowerPlatformServices.h"

#include "Platform/InactiveLowPowerModeSource.h"
#include "Platform/InactivePowerSourceMonitor.h"
#include "Platform/InactiveSoundFilePlayback.h"

namespace larkspire {

PowerPlatformServices PowerPlatformServices::inactive()
{
    // Matched by position: keep the order of the struct's fields.
    return {std::make_unique<InactivePowerSourceMonitor>(), std::make_unique<InactiveLowPowerModeSource>(),
        std::make_unique<InactiveSoundFilePlayback>()};
}

} // namespace larkspire
