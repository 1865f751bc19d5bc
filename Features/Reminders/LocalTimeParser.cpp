/*
 * Turns typed text into an instant. date() first tries the text as a duration and adds it to now;
 * failing that it matches the "tomorrow" pattern, checks the clock time and lets firstMoment()
 * place it in the time zone. Both readings work on trimmed, lower-case text, so the patterns need
 * only lower-case letters. The patterns are built once, on first use.
 */
#include "LocalTimeParser.h"
#include "Foundation/UtcZone.h"

#include "Foundation/PerceivedCharacters.h"

#include <QRegularExpression>

#include <cmath>

namespace larkspire {

namespace {

// ICU's \s: Unicode white space, a no-break space among it.
const QRegularExpression& durationPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("([0-9]+)\\s*([hms])"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& tomorrowPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^tomorrow\\s+([0-9]{1,2})(?::([0-9]{2}))?\\s*(am|pm)?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString normalized(const QString& text)
{
    return text.trimmed().toLower();
}

double unitSeconds(QChar unit)
{
    return unit == u'h' ? 3600 : unit == u'm' ? 60 : 1;
}

QDateTime utcSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, utcZone());
}

} // namespace

// Collects every number-and-unit pair, sums them while cutting them out of a copy, and accepts the
// text only if nothing but white space remains. "1h 20m" gives 20 * 60 + 1 * 3600 = 4800, with one
// space left over.
std::optional<double> LocalTimeParser::duration(const QString& text)
{
    const QString n = normalized(text);
    if (n.isEmpty() || PerceivedCharacters::count(n) > maximumCharacters) {
        return std::nullopt;
    }
    QList<QRegularExpressionMatch> matches;
    for (auto it = durationPattern().globalMatch(n); it.hasNext();) {
        matches.append(it.next());
    }
    QString rest = n;
    QString seen;
    double total = 0;
    // From the last match, so each removal leaves the earlier positions valid.
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        bool isNumber = false;
        const double value = match->captured(1).toDouble(&isNumber);
        if (!isNumber || !std::isfinite(value)) {
            return std::nullopt;
        }
        const QChar unit = match->captured(2).at(0);
        // A unit seen twice, as in "5m 10m", makes the whole text unreadable.
        if (seen.contains(unit)) {
            return std::nullopt;
        }
        seen.append(unit);
        total += value * unitSeconds(unit);
        rest.remove(match->capturedStart(0), match->capturedLength(0));
    }
    // Leftover letters reject the text: "25min" matches "25m" and leaves "in". Text without any
    // pair, like "0m", fails because the total is 0.
    if (!rest.trimmed().isEmpty() || !(total > 0) || total > maximumSeconds) {
        return std::nullopt;
    }
    return total;
}

std::optional<QDateTime> LocalTimeParser::date(const QString& text, const QDateTime& now, const QTimeZone& zone)
{
    if (const auto seconds = duration(text)) {
        return now.addMSecs(std::llround(*seconds * 1000));
    }
    const QString n = normalized(text);
    // Checked again because duration() also returns nothing for text that is too long.
    if (PerceivedCharacters::count(n) > maximumCharacters) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = tomorrowPattern().match(n);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    int hour = match.captured(1).toInt();
    const int minute = match.hasCaptured(2) ? match.captured(2).toInt() : 0;
    if (match.hasCaptured(3)) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        // hour % 12 turns 12 into 0, so 12am is 0, 12pm is 12 and 9pm is 21. Without am or pm the
        // hour is taken on the 24-hour clock.
        hour = hour % 12 + (match.captured(3) == QLatin1String("pm") ? 12 : 0);
    }
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    // The day is counted in the given zone, since now may fall on another date in its own.
    const QDate tomorrow = now.toTimeZone(zone).date().addDays(1);
    if (!tomorrow.isValid()) {
        return std::nullopt;
    }
    return firstMoment(tomorrow, QTime(hour, minute), zone);
}

std::optional<QDateTime> LocalTimeParser::firstMoment(const QDate& day, const QTime& time, const QTimeZone& zone)
{
    // The wall time read as UTC; the instants it can stand for lie an offset away.
    const qint64 wall = QDateTime(day, time, utcZone()).toSecsSinceEpoch();
    // The offsets in force a day before and a day after cover a change of offset close to the
    // wanted time.
    constexpr qint64 aDay = 86'400;
    const int before = zone.offsetFromUtc(utcSeconds(wall - aDay));
    const int after = zone.offsetFromUtc(utcSeconds(wall + aDay));
    std::optional<qint64> first;
    for (const int offset : {before, after}) {
        const qint64 instant = wall - offset;
        // An offset counts only if the zone really uses it at the resulting instant. When clocks
        // go back from +2 to +1 hours at 01:00 UTC, 02:30 fits both 00:30 and 01:30 UTC, and the
        // earlier is kept. When they go forward from +1 to +2 at 01:00 UTC, 02:30 fits neither,
        // and the search below gives 01:00 UTC, which is 03:00 local time.
        if (zone.offsetFromUtc(utcSeconds(instant)) == offset && (!first || instant < *first)) {
            first = instant;
        }
    }
    if (first) {
        return utcSeconds(*first);
    }
    // Skipped by a change of offset: the first moment after the gap.
    const QTimeZone::OffsetData transition = zone.nextTransition(utcSeconds(wall - after - 1));
    if (!transition.atUtc.isValid()) {
        return std::nullopt;
    }
    return transition.atUtc.toUTC();
}

} // namespace larkspire
