/*
 * Turns successive power readings into notices, at most one for each reading. Construction takes a
 * starting reading if the provider has one, copies both thresholds, then subscribes to their
 * settings and installs the provider's handler. That handler brings each reading to the main
 * thread, where it is compared with the stored one and replaces it.
 */
#include "PowerViewModel.h"

#include "BatterySettingsStore.h"
#include "PowerStateProviding.h"

#include "Foundation/MainThread.h"

#include <QPointer>

#include <utility>

namespace larkspire {

PowerViewModel::PowerViewModel(
    PowerStateProviding& powerService, BatterySettingsStore& batterySettings, QObject* parent)
    : QObject(parent),
      powerStateProvider_(powerService),
      previous_(powerService.hasReading() ? std::optional(Reading {powerService.onACPower(),
                                                powerService.batteryLevel(), powerService.hasBattery()})
                                          : std::nullopt),
      lowPowerThreshold_(int(batterySettings.lowPowerNotificationThreshold.value())),
      fullPowerThreshold_(int(batterySettings.fullPowerNotificationThreshold.value()))
{
    thresholds_.add(batterySettings.lowPowerNotificationThreshold.subscribe(
        this, [this](qint64 threshold) { lowPowerThreshold_ = int(threshold); }));
    thresholds_.add(batterySettings.fullPowerNotificationThreshold.subscribe(
        this, [this](qint64 threshold) { fullPowerThreshold_ = int(threshold); }));
    powerStateProvider_.setPowerStateChangeHandler(
        [guard = QPointer(this)](bool onACPower, int batteryLevel, bool hasBattery) {
            // The provider keeps this handler and can call it after the model is gone, hence the
            // guard instead of a plain pointer.
            if (!guard) {
                return;
            }
            const Reading reading {onACPower, batteryLevel, hasBattery};
            if (isMainThread()) {
                guard->handlePowerStateChange(reading);
                return;
            }
            postToMainThread(guard.data(), [guard, reading] {
                // Asked again because the model can be destroyed between the post and this call.
                if (guard) {
                    guard->handlePowerStateChange(reading);
                }
            });
        });
}

void PowerViewModel::handlePowerStateChange(const Reading& reading)
{
    // Stored before the early return, so a reading that fires nothing is still what the next one
    // is compared with.
    const std::optional<Reading> previous = std::exchange(previous_, reading);
    // Without a battery on either side the level is no charge: nothing crossed a threshold, no charger fed one.
    if (!previous || !previous->hasBattery || !reading.hasBattery) {
        return;
    }
    const bool onACPower = reading.onACPower;
    const int batteryLevel = reading.batteryLevel;
    std::optional<PowerEvent> fired;
    // Fires on the crossing, not on the level: with a threshold of 80, 79 to 80 fires and 80 to 81
    // does not. This rule comes first, so a charger plugged in within the same reading gives way
    // to it.
    if (previous->batteryLevel < fullPowerThreshold_ && batteryLevel >= fullPowerThreshold_) {
        fired = PowerEvent::fullPower;
    } else if (previous->batteryLevel > lowPowerThreshold_ && batteryLevel <= lowPowerThreshold_) {
        fired = PowerEvent::lowPower;
    } else if (!previous->onACPower && onACPower) {
        fired = PowerEvent::charger;
    }
    if (fired) {
        event.set(fired);
        event.set(std::nullopt);
    }
}

} // namespace larkspire
