#pragma once

// How the Focus notices show the mode: with its name, or its symbol alone.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class FocusAppearanceStyle { standard, iconsOnly };

template <> struct RawValueCases<FocusAppearanceStyle> {
    static constexpr std::array cases {
        RawValueCase {FocusAppearanceStyle::standard, u"standard"},
        RawValueCase {FocusAppearanceStyle::iconsOnly, u"iconsOnly"},
    };
};

} // namespace larkspire
