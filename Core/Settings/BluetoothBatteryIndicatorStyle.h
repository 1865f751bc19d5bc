#pragma once

// How a Bluetooth device's battery level is drawn.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class BluetoothBatteryIndicatorStyle { percent, circle };

template <>
struct StringEnumeration<BluetoothBatteryIndicatorStyle> : StringEnumerationCases<BluetoothBatteryIndicatorStyle, 2> {
    static constexpr Table cases {
        {{BluetoothBatteryIndicatorStyle::percent, "percent"}, {BluetoothBatteryIndicatorStyle::circle, "circle"}}};
};

} // namespace larkspire
