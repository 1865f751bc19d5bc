#pragma once

// The texts the coding-agent views format themselves: plain decimal numbers,
// not localised.

#include "AgentSession.h"

#include <QString>

namespace larkspire {

struct CodingAgentFormat {
    // "Week", "3d", "5h"; `fallback` when the window's length is unknown.
    static QString windowLabel(std::optional<qint64> windowMinutes, const QString& fallback);
    // "42s", "4m 7s", "1h 5m"; a negative interval counts as none.
    static QString elapsed(AgentDate from, AgentDate to);
    // The whole percentage, halves away from zero.
    static qint64 wholePercent(double usedPercent);
};

} // namespace larkspire
