#pragma once

// The direction in which the file tray scrolls.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class FileTrayScrollDirection { horizontal, vertical };

template <> struct RawValueCases<FileTrayScrollDirection> {
    static constexpr std::array cases {
        RawValueCase {FileTrayScrollDirection::horizontal, u"horizontal"},
        RawValueCase {FileTrayScrollDirection::vertical, u"vertical"},
    };
};

} // namespace larkspire
