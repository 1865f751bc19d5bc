/*
 * Builds the list of feature modules for the test programs, here holding only the greeting module.
 */
#include "Features/TestFeatureModules.h"

#include "Features/Greeting/GreetingFeatureModule.h"

namespace larkspire::testing {

FeatureModuleList makeTestFeatureModules()
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<GreetingFeatureModule>());
    return modules;
}

} // namespace larkspire::testing
