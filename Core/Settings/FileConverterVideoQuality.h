#pragma once

// The quality of converted videos.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class FileConverterVideoQuality { passthrough, high, medium, small };

template <> struct StringEnumeration<FileConverterVideoQuality> : StringEnumerationCases<FileConverterVideoQuality, 4> {
    static constexpr Table cases {
        {{FileConverterVideoQuality::passthrough, "passthrough"}, {FileConverterVideoQuality::high, "high"},
            {FileConverterVideoQuality::medium, "medium"}, {FileConverterVideoQuality::small, "small"}}};
};

} // namespace larkspire
