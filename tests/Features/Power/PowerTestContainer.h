/*
 * Assembles the real application container around a single power module and keeps the fakes as
 * public members, so a test can change an input and look at the outcome.
 */
#pragma once

// The program's composition root with only the power notices, over fake power
// sources, counted sounds and a counted opening of the Battery settings.

#include "App/AppContainer.h"
#include "Features/Power/PowerFeatureModule.h"

#include "FakePowerPlatform.h"

#include "Support/InMemoryUserDefaults.h"

#include <memory>

namespace larkspire::testing {

inline FeatureModuleList powerModule(
    PowerPlatformFactory makePlatform, std::shared_ptr<BatterySound> sound, std::function<void()> openBatterySettings)
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<PowerFeatureModule>(
        std::move(makePlatform), std::move(sound), std::move(openBatterySettings)));
    return modules;
}

class PowerTestContainer {
public:
    // The callback captures this object's address, so the object must stay where it was built.
    explicit PowerTestContainer(PowerPlatformFactory makePlatform)
        : container(defaults, true, std::nullopt,
              powerModule(std::move(makePlatform), sound, [this] { ++batterySettingsOpenings; }))
    {
    }
    // The platform member does not exist yet when this lambda is made, but it is built before the
    // container that receives the factory.
    PowerTestContainer() : PowerTestContainer([this] { return platform.make(); }) { }

    // A first module of another type makes the reference cast throw std::bad_cast.
    PowerFeatureModule& power() { return dynamic_cast<PowerFeatureModule&>(*container.features().modules().front()); }

    InMemoryUserDefaults defaults;
    FakePowerPlatform platform;
    std::shared_ptr<RecordingBatterySound> sound = std::make_shared<RecordingBatterySound>();
    int batterySettingsOpenings = 0;
    // Must stay last: its initializer uses the members above, and it is destroyed before them.
    AppContainer container;
};

} // namespace larkspire::testing
