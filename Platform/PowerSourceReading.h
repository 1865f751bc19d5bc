#pragma once

// One reading of the machine's power sources: whether it runs on external
// power, the internal battery's charge in whole percent (0...100) and whether
// the battery is charging. A machine without a battery (a desktop, or a
// system whose supplies cannot be seen) says so: its level is 0 and means
// nothing.

namespace larkspire {

struct PowerSourceReading {
    bool onACPower = false;
    int batteryLevel = 0;
    bool isCharging = false;
    bool hasBattery = true;

    static PowerSourceReading withoutBattery(bool onACPower) { return {onACPower, 0, false, false}; }

    bool operator==(const PowerSourceReading&) const = default;
};

} // namespace larkspire
