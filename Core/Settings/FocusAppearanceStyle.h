#pragma once

// How the Focus notices show the mode: with its name, or its symbol alone.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class FocusAppearanceStyle { standard, iconsOnly };

template <> struct StringEnumeration<FocusAppearanceStyle> : StringEnumerationCases<FocusAppearanceStyle, 2> {
    static constexpr Table cases {
        {{FocusAppearanceStyle::standard, "standard"}, {FocusAppearanceStyle::iconsOnly, "iconsOnly"}}};
};

} // namespace larkspire
