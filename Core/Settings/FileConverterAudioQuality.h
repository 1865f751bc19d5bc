#pragma once

// The quality of converted audio.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class FileConverterAudioQuality { source, high, medium, small };

template <> struct StringEnumeration<FileConverterAudioQuality> : StringEnumerationCases<FileConverterAudioQuality, 4> {
    static constexpr Table cases {
        {{FileConverterAudioQuality::source, "source"}, {FileConverterAudioQuality::high, "high"},
            {FileConverterAudioQuality::medium, "medium"}, {FileConverterAudioQuality::small, "small"}}};
};

} // namespace larkspire
