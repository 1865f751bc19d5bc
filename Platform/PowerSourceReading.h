#pragma once

// One reading of the machine's power sources: whether it runs on external
// power, the internal battery's charge in whole percent (0...100) and whether
// the battery is charging. A machine without a battery reads false, 0, false.

namespace larkspire {

struct PowerSourceReading {
    bool onACPower = false;
    int batteryLevel = 0;
    bool isCharging = false;

    bool operator==(const PowerSourceReading&) const = default;
};

} // namespace larkspire
