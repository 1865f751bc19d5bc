#pragma once

// How the personal-hotspot activity is drawn.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class HotspotAppearanceStyle { minimal, detailed, battery };

template <> struct StringEnumeration<HotspotAppearanceStyle> : StringEnumerationCases<HotspotAppearanceStyle, 3> {
    static constexpr Table cases {{{HotspotAppearanceStyle::minimal, "minimal"},
        {HotspotAppearanceStyle::detailed, "detailed"}, {HotspotAppearanceStyle::battery, "battery"}}};
};

} // namespace larkspire
