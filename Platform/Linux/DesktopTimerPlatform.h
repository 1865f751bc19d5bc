#pragma once

// The timers' platform services of this desktop: sounds from the sound module,
// the active X11 window's application, xdg-open and the desktop's entries.

#include "Platform/TimerPlatformServices.h"

namespace larkspire::DesktopTimerPlatform {

TimerPlatformServices make();

} // namespace larkspire::DesktopTimerPlatform
