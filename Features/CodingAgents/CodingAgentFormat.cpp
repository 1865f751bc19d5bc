/*
 * Formats window lengths, elapsed times and percentages with integer arithmetic that drops the
 * remainder, except for the rounded percentage.
 */
#include "CodingAgentFormat.h"

#include <cmath>

namespace larkspire {

QString CodingAgentFormat::windowLabel(std::optional<qint64> windowMinutes, const QString& fallback)
{
    if (!windowMinutes) {
        return fallback;
    }
    const qint64 minutes = *windowMinutes;
    if (minutes >= 10080) {
        return QStringLiteral("Week");
    }
    if (minutes >= 1440) {
        return QString::number(minutes / 1440) + u'd';
    }
    // Less than an hour still shows as "1h"; 300 minutes give "5h" and 90 give "1h".
    return QString::number(minutes > 59 ? minutes / 60 : 1) + u'h';
}

QString CodingAgentFormat::elapsed(AgentDate from, AgentDate to)
{
    const double interval = std::trunc(to - from);
    // NaN fails the first comparison and huge values the second; both become 0, because casting
    // them to an integer would be undefined.
    const qint64 seconds = interval > 0 ? (interval < 9.2e18 ? static_cast<qint64>(interval) : 0) : 0;
    if (seconds <= 59) {
        return QString::number(seconds) + u's';
    }
    if (seconds <= 3599) {
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    }
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

qint64 CodingAgentFormat::wholePercent(double usedPercent)
{
    return static_cast<qint64>(std::round(usedPercent));
}

} // namespace larkspire
