#pragma once

// How the compact upcoming-event activity shows the event's time, stored by
// the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class CalendarTimeDisplayFormat {
    // The start time in the locale's short time style.
    exact,
    // The minutes or hours until the start.
    relative,
    // The start time, " · " and the relative text.
    both,
};

template <> struct RawValueCases<CalendarTimeDisplayFormat> {
    static constexpr std::array cases {
        RawValueCase {CalendarTimeDisplayFormat::exact, u"exact"},
        RawValueCase {CalendarTimeDisplayFormat::relative, u"relative"},
        RawValueCase {CalendarTimeDisplayFormat::both, u"both"},
    };
};

} // namespace larkspire
