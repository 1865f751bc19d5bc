#pragma once

// Gesture that collapses expanded content.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NotchCollapseInteraction { click, hoverLeaves };

template <> struct RawValueCases<NotchCollapseInteraction> {
    static constexpr std::array cases {
        RawValueCase {NotchCollapseInteraction::click, u"click"},
        RawValueCase {NotchCollapseInteraction::hoverLeaves, u"hoverLeaves"},
    };
};

} // namespace larkspire
