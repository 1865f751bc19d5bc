#pragma once

// Internet date-times as the agents' logs write them: a full date, the time
// of day with or without fractional seconds, and a zone ("Z" or "+02:00").
// Stricter than Qt's ISO parser, which also takes "2025-03-01 10:00" and
// stamps without a zone.

#include <QStringView>

#include <optional>

namespace larkspire {

struct AgentTimestamp {
    // Seconds since 1970-01-01 00:00 UTC; none when the text is not such a stamp.
    static std::optional<double> parse(QStringView text);
};

} // namespace larkspire
