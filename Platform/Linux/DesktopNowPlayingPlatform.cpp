#include "Platform/Linux/DesktopNowPlayingPlatform.h"

#include "Platform/Linux/DesktopPlatform.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Platform/Linux/XTestMediaKeyPresser.h"

namespace larkspire::DesktopNowPlayingPlatform {

NowPlayingPlatformServices make(bool isRunningUITests)
{
    NowPlayingPlatformServices services = NowPlayingPlatformServices::inactive();
    if (isRunningUITests) {
        return services;
    }
    if (DesktopPlatform::isX11()) {
        services.mediaKeys = std::make_unique<XTestMediaKeyPresser>();
        services.activeApplications = std::make_unique<X11ActiveApplicationSource>();
    }
    return services;
}

} // namespace larkspire::DesktopNowPlayingPlatform
