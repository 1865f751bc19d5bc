#include "App/FeatureModules.h"

#include "Features/Focus/FocusFeatureModule.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Platform/FocusSystemRecords.h"
#include "Platform/Linux/DesktopHudPlatform.h"
#include "Platform/Linux/NotificationServerDoNotDisturbSource.h"

namespace larkspire {

FeatureModuleList makeFeatureModules()
{
    FeatureModuleList modules;
    // One line per feature, for example:
    //   modules.push_back(std::make_unique<NowPlayingFeatureModule>());
    modules.push_back(std::make_unique<FocusFeatureModule>([] {
        return FocusPlatform {
            std::make_unique<NotificationServerDoNotDisturbSource>(QDBusConnection::sessionBus()), nullptr};
    }));
    modules.push_back(std::make_unique<HUDFeatureModule>(&DesktopHudPlatform::make));
    return modules;
}

} // namespace larkspire
