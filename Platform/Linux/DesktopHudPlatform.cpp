/*
 * Assembles the HUD's services in one call. UI tests get the inactive bundle before any live
 * service is built; otherwise only the media-key tap depends on the display, and the other
 * services are built the same way on every display.
 */
#include "Platform/Linux/DesktopHudPlatform.h"

#include "Platform/InactiveMediaKeyTap.h"
#include "Platform/Linux/DesktopPlatform.h"
#include "Platform/Linux/GSettingsFeedbackSoundPreference.h"
#include "Platform/Linux/OnDemandAudioOutputControl.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "Platform/Linux/SysfsBacklightBrightness.h"
#include "Platform/Linux/X11MediaKeyTap.h"

namespace larkspire::DesktopHudPlatform {

HudPlatformServices make(bool isRunningUITests)
{
    if (isRunningUITests) {
        return HudPlatformServices::inactive();
    }
    std::unique_ptr<MediaKeyTap> keys;
    if (DesktopPlatform::isX11()) {
        keys = std::make_unique<X11MediaKeyTap>();
    } else {
        keys = std::make_unique<InactiveMediaKeyTap>();
    }
    // The list is positional, so its order is part of the contract with HudPlatformServices; keys
    // is moved because a unique_ptr cannot be copied.
    return {std::move(keys), std::make_unique<OnDemandAudioOutputControl>(),
        std::make_unique<SysfsBacklightBrightness>(SysfsBacklightBrightness::defaultRoot(),
            QDBusConnection::systemBus(), SysfsBacklightBrightness::defaultSessionPath()),
        std::make_unique<GSettingsFeedbackSoundPreference>(), std::make_unique<OnDemandSoundFilePlayback>()};
}

} // namespace larkspire::DesktopHudPlatform
