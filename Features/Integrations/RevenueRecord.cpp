/*
 * Converts a revenue record to and from its stored form and judges whether it is fit for use.
 * fromJson() checks only the shape, so a parsed record still has to pass isValid() before it is
 * relied on.
 */
#include "RevenueRecord.h"

#include "CurrencyCatalogue.h"

#include <QCborArray>
#include <QCborMap>

namespace larkspire {

QCborValue RevenueRecord::toJson() const
{
    QCborArray days;
    for (const DailyRevenue& day : history) {
        days.append(day.toJson());
    }
    return QCborMap {{QStringLiteral("snapshot"), snapshot.toJson()}, {QStringLiteral("history"), days}};
}

std::optional<RevenueRecord> RevenueRecord::fromJson(const QCborValue& value)
{
    // A value that is not a map gives an empty one here, so the lookups find nothing and the test
    // below rejects it.
    const QCborMap map = value.toMap();
    std::optional<RevenueSnapshot> snapshot = RevenueSnapshot::fromJson(map.value(QStringLiteral("snapshot")));
    const QCborValue days = map.value(QStringLiteral("history"));
    if (!value.isMap() || !snapshot || !days.isArray()) {
        return std::nullopt;
    }
    RevenueRecord record {std::move(*snapshot), {}};
    for (const QCborValue& day : days.toArray()) {
        std::optional<DailyRevenue> entry = DailyRevenue::fromJson(day);
        // One unreadable day rejects the whole record, so a history with gaps is not taken for a
        // full one.
        if (!entry) {
            return std::nullopt;
        }
        record.history.append(std::move(*entry));
    }
    return record;
}

bool RevenueRecord::isValid(const QString& id, const QDateTime& now) const
{
    // At 12:00:00 a capture stamped 12:05:00 still passes and one stamped 12:05:01 does not.
    if (snapshot.providerID != id || !snapshot.capturedAt.isValid()
        || snapshot.capturedAt > now.addSecs(allowedLeadSeconds) || snapshot.today.size() > maximumSnapshotEntries
        || history.size() > maximumHistoryEntries) {
        return false;
    }
    // Used for today's entries and the history alike; an amount of zero is fit.
    auto isFit = [](const DailyRevenue& entry) {
        return !entry.amount.isNegative() && entry.date.isValid() && CurrencyCatalogue::isKnown(entry.currency);
    };
    return std::all_of(snapshot.today.cbegin(), snapshot.today.cend(), isFit)
        && std::all_of(history.cbegin(), history.cend(), isFit);
}

} // namespace larkspire
