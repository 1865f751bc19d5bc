/*
 * Converts revenue and traffic records to their stored JSON and back. Revenue goes through a
 * QCborValue tree so its amounts keep their digits, while traffic uses a plain QJsonObject with
 * integer counts. Both write instants through referenceSeconds() and read them through
 * instantFromReferenceSeconds(). Reading is all or nothing: a missing or mistyped required field,
 * or one bad entry in a list, yields no record at all.
 */
#include "IntegrationRecords.h"
#include "Foundation/UtcZone.h"

#include "CurrencyCatalogue.h"
#include "ExactJson.h"

#include <QCborArray>
#include <QCborMap>
#include <QJsonValue>
#include <QVariant>

#include <cmath>

namespace larkspire {

namespace {

constexpr qint64 referenceEpochMilliseconds = 978307200000;

// A JSON integer: stored integers only, no fraction.
std::optional<qint64> jsonInteger(const QJsonValue& value)
{
    // toInteger() alone would return 0 for a fraction or a string, which would pass as a real
    // count.
    if (value.toVariant().typeId() != QMetaType::LongLong) {
        return std::nullopt;
    }
    return value.toInteger();
}

// Absent or null: none; an integer: it; anything else fails the whole read.
bool readOptionalInteger(const QJsonValue& value, std::optional<qint64>& into)
{
    if (value.isUndefined() || value.isNull()) {
        into.reset();
        return true;
    }
    into = jsonInteger(value);
    return into.has_value();
}

std::optional<QDateTime> jsonDate(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    // A number out of range still counts as read here: it yields an invalid QDateTime, so users of
    // the record must check isValid().
    return instantFromReferenceSeconds(value.toDouble());
}

} // namespace

double referenceSeconds(const QDateTime& instant)
{
    // The subtraction is done on whole milliseconds before the division: 978307201500 gives 1500
    // and then 1.5. Instants before 2001 come out negative.
    return double(instant.toMSecsSinceEpoch() - referenceEpochMilliseconds) / 1000.0;
}

QDateTime instantFromReferenceSeconds(double seconds)
{
    // Up to 1e14 seconds the product is at most 1e17, which fits in 64 bits with the epoch added.
    // Larger, infinite or NaN input gives an invalid date.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e14) {
        return {};
    }
    return QDateTime::fromMSecsSinceEpoch(
        referenceEpochMilliseconds + qint64(std::llround(seconds * 1000.0)), utcZone());
}

QCborValue DailyRevenue::toJson() const
{
    return QCborMap {{QStringLiteral("date"), ExactJson::number(referenceSeconds(date))},
        {QStringLiteral("amount"), ExactJson::number(amount)}, {QStringLiteral("currency"), currency}};
}

std::optional<DailyRevenue> DailyRevenue::fromJson(const QCborValue& value)
{
    // Anything but a map becomes an empty map here, so the lookups find nothing; isMap() below
    // rejects it.
    const QCborMap map = value.toMap();
    const std::optional<double> seconds = ExactJson::toDouble(map.value(QStringLiteral("date")));
    const std::optional<ExactDecimal> amount = ExactJson::toDecimal(map.value(QStringLiteral("amount")));
    const std::optional<QString> currency = ExactJson::string(map.value(QStringLiteral("currency")));
    if (!value.isMap() || !seconds || !amount || !currency) {
        return std::nullopt;
    }
    return DailyRevenue {instantFromReferenceSeconds(*seconds), *amount, *currency};
}

ProviderResult<ExactDecimal> DailyRevenue::majorUnits(qint64 minorUnits, const QString& currency)
{
    if (minorUnits < 0 || !CurrencyCatalogue::isKnown(currency)) {
        return ProviderError::invalidResponse;
    }
    const int digits = CurrencyCatalogue::fractionDigits(currency);
    // A known code can still be refused by its digit count: 0 to 4 pass. With 2 digits, 1234 minor
    // units are 12.34.
    if (digits < 0 || digits >= 5) {
        return ProviderError::invalidResponse;
    }
    return ExactDecimal::fromMinorUnits(minorUnits, digits);
}

QJsonObject DailyTraffic::toJson() const
{
    QJsonObject object {{QStringLiteral("date"), referenceSeconds(date)}, {QStringLiteral("visitors"), visitors}};
    // An unknown count is left out instead of written as 0, so it reads back as unknown.
    if (pageviews) {
        object.insert(QStringLiteral("pageviews"), *pageviews);
    }
    return object;
}

std::optional<DailyTraffic> DailyTraffic::fromJson(const QJsonObject& object)
{
    DailyTraffic day;
    const std::optional<QDateTime> date = jsonDate(object.value(QStringLiteral("date")));
    const std::optional<qint64> visitors = jsonInteger(object.value(QStringLiteral("visitors")));
    // This test also fills day.pageviews, and it does so last, once the required fields are known
    // to be there.
    if (!date || !visitors || !readOptionalInteger(object.value(QStringLiteral("pageviews")), day.pageviews)) {
        return std::nullopt;
    }
    day.date = *date;
    day.visitors = *visitors;
    return day;
}

QCborValue RevenueSnapshot::toJson() const
{
    QCborArray entries;
    for (const DailyRevenue& entry : today) {
        entries.append(entry.toJson());
    }
    return QCborMap {{QStringLiteral("providerID"), providerID},
        {QStringLiteral("capturedAt"), ExactJson::number(referenceSeconds(capturedAt))},
        {QStringLiteral("today"), entries}};
}

std::optional<RevenueSnapshot> RevenueSnapshot::fromJson(const QCborValue& value)
{
    const QCborMap map = value.toMap();
    const std::optional<QString> providerID = ExactJson::string(map.value(QStringLiteral("providerID")));
    const std::optional<double> seconds = ExactJson::toDouble(map.value(QStringLiteral("capturedAt")));
    const QCborValue entries = map.value(QStringLiteral("today"));
    if (!value.isMap() || !providerID || !seconds || !entries.isArray()) {
        return std::nullopt;
    }
    // The braces fill the fields in the order the struct declares them, so the two must be changed
    // together.
    RevenueSnapshot snapshot {*providerID, instantFromReferenceSeconds(*seconds), {}};
    for (const QCborValue& entry : entries.toArray()) {
        std::optional<DailyRevenue> day = DailyRevenue::fromJson(entry);
        if (!day) {
            return std::nullopt;
        }
        snapshot.today.append(std::move(*day));
    }
    return snapshot;
}

QJsonObject TrafficSnapshot::toJson() const
{
    QJsonObject object {{QStringLiteral("currentVisitors"), currentVisitors},
        {QStringLiteral("capturedAt"), referenceSeconds(capturedAt)}};
    if (todayVisitors) {
        object.insert(QStringLiteral("todayVisitors"), *todayVisitors);
    }
    if (todayPageviews) {
        object.insert(QStringLiteral("todayPageviews"), *todayPageviews);
    }
    return object;
}

std::optional<TrafficSnapshot> TrafficSnapshot::fromJson(const QJsonObject& object)
{
    TrafficSnapshot snapshot;
    const std::optional<qint64> current = jsonInteger(object.value(QStringLiteral("currentVisitors")));
    const std::optional<QDateTime> capturedAt = jsonDate(object.value(QStringLiteral("capturedAt")));
    // Both optional counts are written into the snapshot by the test itself; when it fails, the
    // half-filled snapshot is dropped.
    if (!current || !capturedAt
        || !readOptionalInteger(object.value(QStringLiteral("todayVisitors")), snapshot.todayVisitors)
        || !readOptionalInteger(object.value(QStringLiteral("todayPageviews")), snapshot.todayPageviews)) {
        return std::nullopt;
    }
    snapshot.currentVisitors = *current;
    snapshot.capturedAt = *capturedAt;
    return snapshot;
}

} // namespace larkspire
