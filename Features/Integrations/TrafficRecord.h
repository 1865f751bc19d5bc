#pragma once

// The last good figures of one analytics provider: today's capture and its
// daily history, stored and replaced whole. Its JSON is
// {"snapshot": {…}, "history": [{…}, …]}, the history oldest day first.

#include "IntegrationRecords.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace larkspire {

struct TrafficRecord {
    static constexpr qint64 maximumCurrentVisitors = 10000000;
    static constexpr qint64 maximumDailyVisitors = 100000000;
    static constexpr int maximumHistoryDays = 400;
    static constexpr int maximumSecondsAhead = 300;

    TrafficSnapshot snapshot;
    QList<DailyTraffic> history;

    QJsonObject toJson() const;
    static std::optional<TrafficRecord> fromJson(const QJsonObject& object);

    // Whether it may be shown and stored: captured no later than 300 s after
    // `now`, at most 10,000,000 current visitors and 400 days, each day at
    // most 100,000,000 visitors and no negative count.
    bool isValid(const QDateTime& now) const;

    bool operator==(const TrafficRecord&) const = default;
};

} // namespace larkspire
