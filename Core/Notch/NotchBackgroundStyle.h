#pragma once

// Fill of the notch shape.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NotchBackgroundStyle { black, semi, glass, glassDark };

template <> struct RawValueCases<NotchBackgroundStyle> {
    static constexpr std::array cases {
        RawValueCase {NotchBackgroundStyle::black, u"black"},
        RawValueCase {NotchBackgroundStyle::semi, u"semi"},
        RawValueCase {NotchBackgroundStyle::glass, u"glass"},
        RawValueCase {NotchBackgroundStyle::glassDark, u"glassDark"},
    };
};

// The appearance settings offer the glass-tint strength only for these styles.
constexpr bool usesGlassTint(NotchBackgroundStyle style)
{
    return style == NotchBackgroundStyle::semi || style == NotchBackgroundStyle::glass;
}

} // namespace larkspire
