#pragma once

// The quality of converted videos.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class FileConverterVideoQuality { passthrough, high, medium, small };

template <> struct RawValueCases<FileConverterVideoQuality> {
    static constexpr std::array cases {
        RawValueCase {FileConverterVideoQuality::passthrough, u"passthrough"},
        RawValueCase {FileConverterVideoQuality::high, u"high"},
        RawValueCase {FileConverterVideoQuality::medium, u"medium"},
        RawValueCase {FileConverterVideoQuality::small, u"small"},
    };
};

} // namespace larkspire
