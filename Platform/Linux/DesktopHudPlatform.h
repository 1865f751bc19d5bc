#pragma once

// The HUD's platform services of this desktop: the X11 media-key grabs on an
// X11 display, the sound server through its PulseAudio interface, the sysfs
// backlight written through logind, and GNOME's event-sounds switch. Under UI
// tests all of them are inactive.

#include "Platform/HudPlatformServices.h"

namespace larkspire::DesktopHudPlatform {

HudPlatformServices make(bool isRunningUITests);

} // namespace larkspire::DesktopHudPlatform
