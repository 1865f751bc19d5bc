#pragma once

// The layout of the low-battery and full-battery notices, stored by the raw
// string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class BatteryNotificationStyle {
    // The tall notice with a title, a description and an illustrated indicator.
    standard,
    // One line at the notch's height.
    compact,
};

template <> struct RawValueCases<BatteryNotificationStyle> {
    static constexpr std::array cases {
        RawValueCase {BatteryNotificationStyle::standard, u"standard"},
        RawValueCase {BatteryNotificationStyle::compact, u"compact"},
    };
};

} // namespace larkspire
