#pragma once

// Turns each power event into its sound and its notice: the sound first
// (low battery 0.4 s later, full battery 0.5 s later, each under its own
// switch and whatever the notice's switch says), then, while the notice's
// switch is on, its temporary notification for the notice's duration times
// the program's duration scale. Holds no state between events. Main thread only.

#include "BatterySound.h"
#include "PowerEvent.h"

#include <memory>

namespace larkspire {

class BatterySettingsStore;
class NotchViewModel;
class PowerService;
class Scheduler;
class SettingsViewModel;

class NotchPowerEventsHandler {
public:
    static constexpr double lowBatterySoundDelay = 0.4;
    static constexpr double fullBatterySoundDelay = 0.5;

    NotchPowerEventsHandler(NotchViewModel& notchViewModel, PowerService& powerService,
        SettingsViewModel& settingsViewModel, BatterySettingsStore& battery, std::shared_ptr<BatterySound> sound,
        Scheduler& scheduler);

    void handle(PowerEvent event);

private:
    void playCustomSound(PowerEvent event);

    NotchViewModel& notchViewModel_;
    PowerService& powerService_;
    SettingsViewModel& settingsViewModel_;
    BatterySettingsStore& battery_;
    // Held weakly by the delayed sounds, which do nothing once it is gone.
    std::shared_ptr<BatterySound> sound_;
    Scheduler& scheduler_;
};

} // namespace larkspire
