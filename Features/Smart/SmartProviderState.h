#pragma once

// The health of the Smart service as the client last saw it: answering
// normally, failing short of being unreachable, or unreachable.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class SmartProviderState {
    available,
    degraded,
    offline,
};

template <> struct RawValueCases<SmartProviderState> {
    static constexpr std::array cases {
        RawValueCase {SmartProviderState::available, u"available"},
        RawValueCase {SmartProviderState::degraded, u"degraded"},
        RawValueCase {SmartProviderState::offline, u"offline"},
    };
};

} // namespace larkspire
