#pragma once

// What UPower says of the power state, kept from its property maps: the
// manager's OnBattery and the display device's Percentage, State and
// IsPresent. A value of the wrong type, or a percentage that is not a finite
// number, is ignored and the last good one stays.

#include "Platform/PowerSourceReading.h"

#include <QVariantMap>

namespace larkspire {

class UPowerPowerState {
public:
    // UPower's device state "charging".
    static constexpr uint chargingState = 1;

    // Each returns whether a value it follows changed.
    bool applyManager(const QVariantMap& properties);
    bool applyDevice(const QVariantMap& properties);

    // On external power while not on battery, the charge truncated to whole
    // percent; without a present battery, a reading that says so.
    PowerSourceReading reading() const;

private:
    bool onBattery_ = false;
    double percentage_ = 0;
    uint state_ = 0;
    bool isPresent_ = false;
};

} // namespace larkspire
