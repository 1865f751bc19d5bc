#pragma once

// Which display carries the notch.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NotchDisplayLocation { main, builtIn, specific, pointer };

template <> struct RawValueCases<NotchDisplayLocation> {
    static constexpr std::array cases {
        RawValueCase {NotchDisplayLocation::main, u"main"},
        RawValueCase {NotchDisplayLocation::builtIn, u"builtIn"},
        RawValueCase {NotchDisplayLocation::specific, u"specific"},
        RawValueCase {NotchDisplayLocation::pointer, u"pointer"},
    };
};

} // namespace larkspire
