#pragma once

// Decides when a power reading is worth a notice: the battery rising to the
// full threshold, falling to the low threshold, or a charger being plugged
// in, first rule first, compared with the previous reading. Each event is
// published and at once replaced by none. The launch state never fires: it is
// the provider's reading at construction, or, when the system has not answered
// yet, the first reading that arrives. A machine without a battery fires
// nothing, and the first reading with a battery again only sets where it
// starts. Thresholds follow their settings and take effect at the next
// reading. Main thread only.

#include "PowerEvent.h"

#include "Foundation/Published.h"
#include "Foundation/Subscription.h"

#include <QObject>

#include <optional>

namespace larkspire {

class BatterySettingsStore;
class PowerStateProviding;

class PowerViewModel final : public QObject {
    Q_OBJECT
public:
    PowerViewModel(PowerStateProviding& powerService, BatterySettingsStore& batterySettings, QObject* parent = nullptr);

    Published<std::optional<PowerEvent>> event {std::nullopt};

    int lowPowerThreshold() const { return lowPowerThreshold_; }
    int fullPowerThreshold() const { return fullPowerThreshold_; }

private:
    struct Reading {
        bool onACPower;
        int batteryLevel;
        bool hasBattery;
    };

    void handlePowerStateChange(const Reading& reading);

    PowerStateProviding& powerStateProvider_;
    // None until the first reading, which only sets it.
    std::optional<Reading> previous_;
    int lowPowerThreshold_;
    int fullPowerThreshold_;
    SubscriptionBag thresholds_;
};

} // namespace larkspire
