#pragma once

// Where the file converter writes its results.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class FileConverterOutputLocation { sameFolder, downloads, askEveryTime };

template <>
struct StringEnumeration<FileConverterOutputLocation> : StringEnumerationCases<FileConverterOutputLocation, 3> {
    static constexpr Table cases {
        {{FileConverterOutputLocation::sameFolder, "sameFolder"}, {FileConverterOutputLocation::downloads, "downloads"},
            {FileConverterOutputLocation::askEveryTime, "askEveryTime"}}};
};

} // namespace larkspire
