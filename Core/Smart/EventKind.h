#pragma once

// What sort of news a Smart suggestion is. An observation without any action is
// information only, which the Smart activity ranks below the others.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class EventKind {
    observation,
    suggestion,
    alert,
    milestone,
};

template <> struct RawValueCases<EventKind> {
    static constexpr std::array cases {
        RawValueCase {EventKind::observation, u"observation"},
        RawValueCase {EventKind::suggestion, u"suggestion"},
        RawValueCase {EventKind::alert, u"alert"},
        RawValueCase {EventKind::milestone, u"milestone"},
    };
};

} // namespace larkspire
