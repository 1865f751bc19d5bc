#pragma once

// How a Smart question ended: a decision, no decision (the server had none),
// a failure, or the caller's cancellation.

#include "SmartDecision.h"
#include "SmartDecisionError.h"

#include <optional>

namespace larkspire {

struct SmartDecisionResult {
    std::optional<SmartDecision> decision;
    std::optional<SmartDecisionError> error;
    bool isCancelled = false;

    bool operator==(const SmartDecisionResult&) const = default;
};

} // namespace larkspire
