#pragma once

// Why the Smart client gave no answer. Plain cases without message text:
// callers decide what, if anything, to show.

#include <QDateTime>

#include <optional>

namespace larkspire {

struct SmartDecisionError {
    enum class Kind {
        // The server answered outside 200...299; `status` holds its status.
        badStatus,
        // A request was due before the back-off ends at `until`.
        backoff,
        malformedResponse,
        timedOut,
        unavailable,
        deviceProofUnavailable,
        containsSecret,
    };

    Kind kind;
    int status = 0;
    std::optional<QDateTime> until;

    bool operator==(const SmartDecisionError&) const = default;
};

} // namespace larkspire
