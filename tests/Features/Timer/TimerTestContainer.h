#pragma once

// The program's composition root with only the timers, over a Clock timer
// monitor the test drives, inactive platform services (or the test's) and
// user defaults in memory.

#include "App/AppContainer.h"
#include "Features/Timer/TimerFeatureModule.h"

#include "FakeClockTimerMonitor.h"

#include "Support/InMemoryUserDefaults.h"

#include <memory>

namespace larkspire::testing {

class TimerTestContainer {
public:
    explicit TimerTestContainer(TimerPlatformFactory makePlatform = &TimerPlatformServices::inactive)
        : container(defaults, true, std::nullopt, modules(std::move(makePlatform)))
    {
    }

    TimerFeatureModule& timer() { return dynamic_cast<TimerFeatureModule&>(*container.features().modules().front()); }
    const NotchEngine& engine() { return container.notchViewModel().engine(); }
    // The ids of the live activities installed now, in the stack's order.
    QStringList liveActivityIDs()
    {
        QStringList ids;
        for (const NotchContentPointer& item : engine().activeLiveActivities()) {
            ids.append(item->id());
        }
        return ids;
    }

    InMemoryUserDefaults defaults;
    FakeClockTimerMonitor* monitor = nullptr;
    AppContainer container;

private:
    FeatureModuleList modules(TimerPlatformFactory makePlatform)
    {
        FeatureModuleList list;
        list.push_back(std::make_unique<TimerFeatureModule>(std::move(makePlatform), [this] {
            auto made = std::make_unique<FakeClockTimerMonitor>();
            monitor = made.get();
            return made;
        }));
        return list;
    }
};

} // namespace larkspire::testing
