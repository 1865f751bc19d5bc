#pragma once

// The program's composition root with only the timers, over a Clock timer
// monitor the test drives (or none, as on a desktop without a Clock timer),
// inactive platform services (or the test's) and user defaults in memory.

#include "App/AppContainer.h"
#include "Features/Timer/TimerFeatureModule.h"

#include "FakeClockTimerMonitor.h"

#include "Support/InMemoryUserDefaults.h"

#include <memory>

namespace larkspire::testing {

class TimerTestContainer {
public:
    enum class ClockTimer { followed, absent };

    explicit TimerTestContainer(TimerPlatformFactory makePlatform = &TimerPlatformServices::inactive,
        ClockTimer clockTimer = ClockTimer::followed)
        : container(defaults, true, std::nullopt, modules(std::move(makePlatform), clockTimer))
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
    FeatureModuleList modules(TimerPlatformFactory makePlatform, ClockTimer clockTimer)
    {
        TimerFeatureModule::MonitorFactory makeMonitor;
        if (clockTimer == ClockTimer::followed) {
            makeMonitor = [this] {
                auto made = std::make_unique<FakeClockTimerMonitor>();
                monitor = made.get();
                return made;
            };
        }
        FeatureModuleList list;
        list.push_back(std::make_unique<TimerFeatureModule>(std::move(makePlatform), std::move(makeMonitor)));
        return list;
    }
};

} // namespace larkspire::testing
