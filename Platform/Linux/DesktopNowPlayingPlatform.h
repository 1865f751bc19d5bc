#pragma once

// The now-playing feature's platform services of this desktop: the XF86
// media keys through XTest and the active window's application on X11. Under
// UI tests, and without X11, they are inactive.

#include "Platform/NowPlayingPlatformServices.h"

namespace larkspire::DesktopNowPlayingPlatform {

NowPlayingPlatformServices make(bool isRunningUITests);

} // namespace larkspire::DesktopNowPlayingPlatform
