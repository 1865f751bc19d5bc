#pragma once

// The HUD's look: its layout, its level indicator's shape and tint, and the
// layout family the settings page offers. Stored by the raw string of their cases.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class HudStyle { standard, compact, minimal, expandedCompact, expandedDetailed };
enum class HudIndicatorStyle { bar, circle };
enum class HudIndicatorTintStyle { plainWhite, levelColor, accentColor };
enum class HudLayoutType { compact, expanded };

template <> struct RawValueCases<HudStyle> {
    static constexpr std::array cases {
        RawValueCase {HudStyle::standard, u"standard"},
        RawValueCase {HudStyle::compact, u"compact"},
        RawValueCase {HudStyle::minimal, u"minimal"},
        RawValueCase {HudStyle::expandedCompact, u"expandedCompact"},
        RawValueCase {HudStyle::expandedDetailed, u"expandedDetailed"},
    };
};

template <> struct RawValueCases<HudIndicatorStyle> {
    static constexpr std::array cases {
        RawValueCase {HudIndicatorStyle::bar, u"bar"},
        RawValueCase {HudIndicatorStyle::circle, u"circle"},
    };
};

template <> struct RawValueCases<HudIndicatorTintStyle> {
    static constexpr std::array cases {
        RawValueCase {HudIndicatorTintStyle::plainWhite, u"plainWhite"},
        RawValueCase {HudIndicatorTintStyle::levelColor, u"levelColor"},
        RawValueCase {HudIndicatorTintStyle::accentColor, u"accentColor"},
    };
};

template <> struct RawValueCases<HudLayoutType> {
    static constexpr std::array cases {
        RawValueCase {HudLayoutType::compact, u"compact"},
        RawValueCase {HudLayoutType::expanded, u"expanded"},
    };
};

// The family a style belongs to: the two expanded styles, or the three one-row ones.
inline HudLayoutType layoutType(HudStyle style)
{
    return style == HudStyle::expandedCompact || style == HudStyle::expandedDetailed ? HudLayoutType::expanded
                                                                                     : HudLayoutType::compact;
}

} // namespace larkspire
