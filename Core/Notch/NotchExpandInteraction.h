#pragma once

// Gesture that expands the active content.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NotchExpandInteraction { click, pressAndHold, hover };

template <> struct RawValueCases<NotchExpandInteraction> {
    static constexpr std::array cases {
        RawValueCase {NotchExpandInteraction::click, u"click"},
        RawValueCase {NotchExpandInteraction::pressAndHold, u"pressAndHold"},
        RawValueCase {NotchExpandInteraction::hover, u"hover"},
    };
};

} // namespace larkspire
