#include "PowerViewModel.h"

#include "BatterySettingsStore.h"
#include "PowerStateProviding.h"

#include "Foundation/MainThread.h"

#include <QPointer>

namespace larkspire {

PowerViewModel::PowerViewModel(
    PowerStateProviding& powerService, BatterySettingsStore& batterySettings, QObject* parent)
    : QObject(parent),
      powerStateProvider_(powerService),
      previousOnACPower_(powerService.onACPower()),
      previousBatteryLevel_(powerService.batteryLevel()),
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
    std::optional<PowerEvent> fired;
    if (previousBatteryLevel_ < fullPowerThreshold_ && batteryLevel >= fullPowerThreshold_) {
        fired = PowerEvent::fullPower;
    } else if (previousBatteryLevel_ > lowPowerThreshold_ && batteryLevel <= lowPowerThreshold_) {
        fired = PowerEvent::lowPower;
    } else if (!previousOnACPower_ && onACPower) {
        fired = PowerEvent::charger;
    }
    previousOnACPower_ = onACPower;
    previousBatteryLevel_ = batteryLevel;
    if (fired) {
        event.set(fired);
        event.set(std::nullopt);
    }
}

} // namespace larkspire
