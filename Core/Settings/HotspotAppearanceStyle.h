#pragma once

// How the personal-hotspot activity is drawn.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class HotspotAppearanceStyle { minimal, detailed, battery };

template <> struct RawValueCases<HotspotAppearanceStyle> {
    static constexpr std::array cases {
        RawValueCase {HotspotAppearanceStyle::minimal, u"minimal"},
        RawValueCase {HotspotAppearanceStyle::detailed, u"detailed"},
        RawValueCase {HotspotAppearanceStyle::battery, u"battery"},
    };
};

} // namespace larkspire
