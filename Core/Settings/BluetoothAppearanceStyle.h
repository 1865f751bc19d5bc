#pragma once

// How much the Bluetooth device notice shows.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class BluetoothAppearanceStyle { compact, detailed };

template <> struct RawValueCases<BluetoothAppearanceStyle> {
    static constexpr std::array cases {
        RawValueCase {BluetoothAppearanceStyle::compact, u"compact"},
        RawValueCase {BluetoothAppearanceStyle::detailed, u"detailed"},
    };
};

} // namespace larkspire
