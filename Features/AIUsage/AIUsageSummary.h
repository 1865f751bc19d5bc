#pragma once

// Token usage of one coding agent per calendar day, as its session logs tell
// it, with the numbers of log files read, skipped and left out. Counters
// saturate at the largest 64-bit value.

#include "Features/CodingAgents/AIUsageTool.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>

namespace larkspire {

struct AIUsageDay {
    // Midnight starting the day, in the reader's time zone.
    QDateTime day;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    qint64 cachedTokens = 0;
    // Log files that contributed to the day.
    qint64 sessions = 0;

    // Input plus output tokens.
    qint64 tokens() const;

    bool operator==(const AIUsageDay&) const = default;
};

struct AIUsageSummary {
    // Days with usage inside the window, newest first.
    QList<AIUsageDay> days;
    // Scanned files that could not be read or gave no usage.
    qint64 skippedFiles = 0;
    // Files selected for reading (at most 400).
    qint64 scannedFiles = 0;
    // Files modified inside the window but not scanned: over 64 MiB, or beyond the 400 newest.
    qint64 omittedFiles = 0;

    // Input plus output tokens of all days; cached tokens are not counted.
    qint64 totalTokens() const;
    // The entry of the calendar day holding `date` in `zone`.
    std::optional<AIUsageDay> day(const QDateTime& date, const QTimeZone& zone) const;

    bool operator==(const AIUsageSummary&) const = default;
};

struct SaturatingCount {
    static qint64 add(qint64 a, qint64 b)
    {
        qint64 sum = 0;
        if (__builtin_add_overflow(a, b, &sum)) {
            return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        }
        return sum;
    }
};

} // namespace larkspire
