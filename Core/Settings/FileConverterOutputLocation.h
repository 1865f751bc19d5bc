#pragma once

// Where the file converter writes its results.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class FileConverterOutputLocation { sameFolder, downloads, askEveryTime };

template <> struct RawValueCases<FileConverterOutputLocation> {
    static constexpr std::array cases {
        RawValueCase {FileConverterOutputLocation::sameFolder, u"sameFolder"},
        RawValueCase {FileConverterOutputLocation::downloads, u"downloads"},
        RawValueCase {FileConverterOutputLocation::askEveryTime, u"askEveryTime"},
    };
};

} // namespace larkspire
