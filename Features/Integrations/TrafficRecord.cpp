/*
 * Turns a traffic record into JSON and back and judges its figures in separate steps: fromJson
 * checks only the shape and gives a whole record or none, while isValid holds the limits, so a
 * parsed record still has to pass isValid.
 */
#include "TrafficRecord.h"

#include <QJsonArray>

namespace larkspire {

QJsonObject TrafficRecord::toJson() const
{
    QJsonArray days;
    for (const DailyTraffic& day : history) {
        days.append(day.toJson());
    }
    return {{QStringLiteral("snapshot"), snapshot.toJson()}, {QStringLiteral("history"), days}};
}

std::optional<TrafficRecord> TrafficRecord::fromJson(const QJsonObject& object)
{
    const QJsonValue snapshotValue = object.value(QLatin1String("snapshot"));
    const QJsonValue historyValue = object.value(QLatin1String("history"));
    // A missing key reads as an undefined value, neither object nor array, so it is refused like a
    // wrong type.
    if (!snapshotValue.isObject() || !historyValue.isArray()) {
        return std::nullopt;
    }
    std::optional<TrafficSnapshot> snapshot = TrafficSnapshot::fromJson(snapshotValue.toObject());
    if (!snapshot) {
        return std::nullopt;
    }
    TrafficRecord record {std::move(*snapshot), {}};
    const QJsonArray days = historyValue.toArray();
    record.history.reserve(days.size());
    for (const QJsonValue& value : days) {
        std::optional<DailyTraffic> day = value.isObject() ? DailyTraffic::fromJson(value.toObject()) : std::nullopt;
        if (!day) {
            return std::nullopt;
        }
        record.history.append(std::move(*day));
    }
    return record;
}

bool TrafficRecord::isValid(const QDateTime& now) const
{
    // The limits themselves pass: with now at 12:00:00, a capture at 12:05:00 is accepted and one
    // at 12:05:01 is not.
    if (!snapshot.capturedAt.isValid() || snapshot.capturedAt > now.addSecs(maximumSecondsAhead)
        || snapshot.currentVisitors < 0 || snapshot.currentVisitors > maximumCurrentVisitors
        || history.size() > maximumHistoryDays) {
        return false;
    }
    // An empty history passes, and a day without reported page views is judged by its date and
    // visitors alone.
    return std::all_of(history.cbegin(), history.cend(), [](const DailyTraffic& day) {
        return day.date.isValid() && day.visitors >= 0 && day.visitors <= maximumDailyVisitors
            && (!day.pageviews || *day.pageviews >= 0);
    });
}

} // namespace larkspire
