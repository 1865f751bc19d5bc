#pragma once

// How much the Bluetooth device notice shows.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class BluetoothAppearanceStyle { compact, detailed };

template <> struct StringEnumeration<BluetoothAppearanceStyle> : StringEnumerationCases<BluetoothAppearanceStyle, 2> {
    static constexpr Table cases {
        {{BluetoothAppearanceStyle::compact, "compact"}, {BluetoothAppearanceStyle::detailed, "detailed"}}};
};

} // namespace larkspire
