#pragma once

// The power notices' platform services of this desktop: UPower (else the
// kernel's power-supply folder) and power-profiles-daemon, both on the system
// bus.

#include "Platform/PowerPlatformServices.h"

namespace larkspire::DesktopPowerPlatform {

PowerPlatformServices make();

} // namespace larkspire::DesktopPowerPlatform
