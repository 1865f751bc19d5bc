#pragma once

// The direction in which the file tray scrolls.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class FileTrayScrollDirection { horizontal, vertical };

template <> struct StringEnumeration<FileTrayScrollDirection> : StringEnumerationCases<FileTrayScrollDirection, 2> {
    static constexpr Table cases {
        {{FileTrayScrollDirection::horizontal, "horizontal"}, {FileTrayScrollDirection::vertical, "vertical"}}};
};

} // namespace larkspire
