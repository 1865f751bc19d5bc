#pragma once

// How a Bluetooth device's battery level is drawn.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class BluetoothBatteryIndicatorStyle { percent, circle };

template <> struct RawValueCases<BluetoothBatteryIndicatorStyle> {
    static constexpr std::array cases {
        RawValueCase {BluetoothBatteryIndicatorStyle::percent, u"percent"},
        RawValueCase {BluetoothBatteryIndicatorStyle::circle, u"circle"},
    };
};

} // namespace larkspire
