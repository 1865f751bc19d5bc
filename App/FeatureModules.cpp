#include "App/FeatureModules.h"

namespace larkspire {

FeatureModuleList makeFeatureModules()
{
    FeatureModuleList modules;
    // One line per feature, for example:
    //   modules.push_back(std::make_unique<NowPlayingFeatureModule>());
    return modules;
}

} // namespace larkspire
