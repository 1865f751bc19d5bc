#pragma once

// Speed of every notch animation.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NotchAnimationPreset { snappy, fast, balanced, slow, relaxed };

template <> struct RawValueCases<NotchAnimationPreset> {
    static constexpr std::array cases {
        RawValueCase {NotchAnimationPreset::snappy, u"snappy"},
        RawValueCase {NotchAnimationPreset::fast, u"fast"},
        RawValueCase {NotchAnimationPreset::balanced, u"balanced"},
        RawValueCase {NotchAnimationPreset::slow, u"slow"},
        RawValueCase {NotchAnimationPreset::relaxed, u"relaxed"},
    };
};

} // namespace larkspire
