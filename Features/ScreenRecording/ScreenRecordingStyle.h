#pragma once

// How wide the running recording shows in the closed notch, stored by the raw
// string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class ScreenRecordingStyle { compact, detailed };

template <> struct RawValueCases<ScreenRecordingStyle> {
    static constexpr std::array cases {
        RawValueCase {ScreenRecordingStyle::compact, u"compact"},
        RawValueCase {ScreenRecordingStyle::detailed, u"detailed"},
    };
};

} // namespace larkspire
