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
      previous_(powerService.hasReading()
              ? std::optional(Reading {powerService.onACPower(), powerService.batteryLevel()})
              : std::nullopt),
      lowPowerThreshold_(int(batterySettings.lowPowerNotificationThreshold.value())),
      fullPowerThreshold_(int(batterySettings.fullPowerNotificationThreshold.value()))
{
    thresholds_.add(batterySettings.lowPowerNotificationThreshold.subscribe(
        this, [this](qint64 threshold) { lowPowerThreshold_ = int(threshold); }));
    thresholds_.add(batterySettings.fullPowerNotificationThreshold.subscribe(
        this, [this](qint64 threshold) { fullPowerThreshold_ = int(threshold); }));
    powerStateProvider_.setPowerStateChangeHandler([guard = QPointer(this)](bool onACPower, int batteryLevel) {
        if (!guard) {
            return;
        }
        if (isMainThread()) {
            guard->handlePowerStateChange(onACPower, batteryLevel);
            return;
        }
        postToMainThread(guard.data(), [guard, onACPower, batteryLevel] {
            if (guard) {
                guard->handlePowerStateChange(onACPower, batteryLevel);
            }
        });
    });
}

void PowerViewModel::handlePowerStateChange(bool onACPower, int batteryLevel)
{
    const std::optional<Reading> previous = std::exchange(previous_, Reading {onACPower, batteryLevel});
    if (!previous) {
        return;
    }
    std::optional<PowerEvent> fired;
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
