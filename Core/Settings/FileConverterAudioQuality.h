#pragma once

// The quality of converted audio.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class FileConverterAudioQuality { source, high, medium, small };

template <> struct RawValueCases<FileConverterAudioQuality> {
    static constexpr std::array cases {
        RawValueCase {FileConverterAudioQuality::source, u"source"},
        RawValueCase {FileConverterAudioQuality::high, u"high"},
        RawValueCase {FileConverterAudioQuality::medium, u"medium"},
        RawValueCase {FileConverterAudioQuality::small, u"small"},
    };
};

} // namespace larkspire
