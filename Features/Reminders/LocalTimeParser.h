#pragma once

// Reads the short "when" of a reminder: a duration of number-and-unit pairs
// ("25m", "1h 20m", "90s"; each unit once, at most 365 days) added to now, or
// "tomorrow" with a clock time ("tomorrow 9am", "tomorrow 17:30") on the next
// calendar day in the given time zone. Anything else reads as nothing.
// Lengths are counted in perceived characters.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace larkspire {

struct LocalTimeParser {
    static constexpr int maximumCharacters = 100;
    static constexpr double maximumSeconds = 31'536'000;

    static std::optional<QDateTime> date(const QString& text, const QDateTime& now, const QTimeZone& zone);
    static std::optional<double> duration(const QString& text);

    // The first moment at or after `time` on `day` in `zone`: a time the day
    // skips gives the end of the gap, a time it has twice its first occurrence.
    static std::optional<QDateTime> firstMoment(const QDate& day, const QTime& time, const QTimeZone& zone);
};

} // namespace larkspire
