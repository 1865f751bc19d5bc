#pragma once

// What the integrations fetch, store and show: a day of revenue in one
// currency, a day of website traffic, and a capture of today so far for each.
// Dates are instants, written in JSON as seconds since 2001-01-01 00:00 UTC;
// amounts are exact decimals in major units, written with their exact digits.
// Reading checks types only (the view models check values before use).

#include "ExactDecimal.h"
#include "ProviderError.h"

#include <QCborValue>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

// Seconds since 2001-01-01 00:00 UTC, the stored form of an instant, and back.
double referenceSeconds(const QDateTime& instant);
QDateTime instantFromReferenceSeconds(double seconds);

struct DailyRevenue {
    QDateTime date;
    ExactDecimal amount;
    QString currency;

    bool operator==(const DailyRevenue& other) const
    {
        return date == other.date && amount == other.amount && currency == other.currency;
    }

    QCborValue toJson() const;
    static std::optional<DailyRevenue> fromJson(const QCborValue& value);

    // `minorUnits` of an ISO 4217 currency (case as written) in major units;
    // `invalidResponse` for a negative amount, an unknown code, or five or more fraction digits.
    static ProviderResult<ExactDecimal> majorUnits(qint64 minorUnits, const QString& currency);
};

struct DailyTraffic {
    QDateTime date;
    qint64 visitors = 0;
    std::optional<qint64> pageviews;

    bool operator==(const DailyTraffic&) const = default;

    QJsonObject toJson() const;
    static std::optional<DailyTraffic> fromJson(const QJsonObject& object);
};

struct RevenueSnapshot {
    QString providerID;
    QDateTime capturedAt;
    // One entry per currency with a succeeded payment today, by code ascending.
    QList<DailyRevenue> today;

    bool operator==(const RevenueSnapshot&) const = default;

    QCborValue toJson() const;
    static std::optional<RevenueSnapshot> fromJson(const QCborValue& value);
};

struct TrafficSnapshot {
    qint64 currentVisitors = 0;
    std::optional<qint64> todayVisitors;
    std::optional<qint64> todayPageviews;
    QDateTime capturedAt;

    bool operator==(const TrafficSnapshot&) const = default;

    QJsonObject toJson() const;
    static std::optional<TrafficSnapshot> fromJson(const QJsonObject& object);
};

} // namespace larkspire
