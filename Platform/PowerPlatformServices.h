#pragma once

// What the power notices ask of the system, built together by the desktop's
// factory (or from inactive twins under tests).

#include "Platform/LowPowerModeSource.h"
#include "Platform/PowerSourceMonitor.h"
#include "Platform/SoundFilePlayback.h"

#include <functional>
#include <memory>

namespace larkspire {

struct PowerPlatformServices {
    std::unique_ptr<PowerSourceMonitor> powerSources;
    std::unique_ptr<LowPowerModeSource> lowPowerMode;
    // Whether the battery sounds can play.
    std::unique_ptr<SoundFilePlayback> soundPlayback;

    // All three inactive.
    static PowerPlatformServices inactive();
};

using PowerPlatformFactory = std::function<PowerPlatformServices()>;

} // namespace larkspire
