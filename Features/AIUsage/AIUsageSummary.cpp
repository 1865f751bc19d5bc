/*
 * Sums token counts through `SaturatingCount` and looks up the entry of a day by its calendar
 * date.
 */
#include "AIUsageSummary.h"

namespace larkspire {

qint64 AIUsageDay::tokens() const
{
    return SaturatingCount::add(inputTokens, outputTokens);
}

qint64 AIUsageSummary::totalTokens() const
{
    qint64 total = 0;
    for (const AIUsageDay& entry : days) {
        total = SaturatingCount::add(total, entry.tokens());
    }
    return total;
}

std::optional<AIUsageDay> AIUsageSummary::day(const QDateTime& date, const QTimeZone& zone) const
{
    // Both instants become dates in `zone` before they are compared: 23:30 UTC already falls on
    // the next date at UTC+1.
    const QDate wanted = date.toTimeZone(zone).date();
    for (const AIUsageDay& entry : days) {
        if (entry.day.toTimeZone(zone).date() == wanted) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace larkspire
