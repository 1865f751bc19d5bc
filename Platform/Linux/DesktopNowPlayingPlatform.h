#pragma once

// The now-playing feature's platform services of this desktop: the XF86
// media keys through XTest and the active window's application on X11, the
// sound server's outputs through its PulseAudio interface, the desktop's
// application opener, and Spotify's and the YouTube Music client's MPRIS
// players on the session bus. Application scripting has no counterpart here
// and stays inactive. Under UI tests everything is inactive; without X11 the
// media keys and the active application.

#include "Platform/NowPlayingPlatformServices.h"

namespace larkspire::DesktopNowPlayingPlatform {

NowPlayingPlatformServices make(bool isRunningUITests);

} // namespace larkspire::DesktopNowPlayingPlatform
