#pragma once

// Paging of the expanded notch with a mouse wheel.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NotchMouseWheelSpeed { off, slow, medium, fast };

template <> struct RawValueCases<NotchMouseWheelSpeed> {
    static constexpr std::array cases {
        RawValueCase {NotchMouseWheelSpeed::off, u"off"},
        RawValueCase {NotchMouseWheelSpeed::slow, u"slow"},
        RawValueCase {NotchMouseWheelSpeed::medium, u"medium"},
        RawValueCase {NotchMouseWheelSpeed::fast, u"fast"},
    };
};

} // namespace larkspire
