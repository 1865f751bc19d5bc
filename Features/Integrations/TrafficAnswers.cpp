#include "TrafficAnswers.h"

#include "Core/Data/TextRules.h"
#include "Foundation/PerceivedCharacters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <limits>

namespace larkspire {

namespace {

constexpr int maximumHostCharacters = 253;

// A member read from JSON: present with a value, absent (or null), or of the wrong type.
template <typename Value> struct Member {
    std::optional<Value> value;
    bool isValid = true;
};

Member<qint64> jsonWholeNumber(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull()) {
        return {};
    }
    constexpr qint64 low = std::numeric_limits<qint64>::min();
    constexpr qint64 high = std::numeric_limits<qint64>::max();
    // A number that is no exact 64-bit integer answers both defaults in turn.
    if (!value.isDouble() || value.toInteger(low) != value.toInteger(high)) {
        return {std::nullopt, false};
    }
    return {value.toInteger(), true};
}

Member<QString> jsonText(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull()) {
        return {};
    }
    if (!value.isString()) {
        return {std::nullopt, false};
    }
    return {value.toString(), true};
}

// Absent and null are an empty list; anything but an array is no list.
std::optional<QJsonArray> jsonList(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull()) {
        return QJsonArray {};
    }
    if (!value.isArray()) {
        return std::nullopt;
    }
    return value.toArray();
}

std::optional<QJsonObject> jsonObject(const QJsonDocument& document)
{
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

// Absent or null: an empty object; anything but an object: none.
std::optional<QJsonObject> nestedObject(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull()) {
        return QJsonObject {};
    }
    if (!value.isObject()) {
        return std::nullopt;
    }
    return value.toObject();
}

std::optional<QList<UmamiSeries::Point>> seriesPoints(const QJsonValue& value)
{
    const std::optional<QJsonArray> array = jsonList(value);
    if (!array) {
        return std::nullopt;
    }
    QList<UmamiSeries::Point> result;
    result.reserve(array->size());
    for (const QJsonValue& element : *array) {
        if (!element.isObject()) {
            return std::nullopt;
        }
        const QJsonObject point = element.toObject();
        const Member<QString> x = jsonText(point.value(QLatin1String("x")));
        const Member<qint64> y = jsonWholeNumber(point.value(QLatin1String("y")));
        if (!x.isValid || !y.isValid) {
            return std::nullopt;
        }
        result.append({x.value, y.value});
    }
    return result;
}

bool holdsWhiteSpace(const QString& text)
{
    for (const QChar character : text) {
        if (character.isSpace() || isLineBreak(character)) {
            return true;
        }
    }
    return false;
}

// Labels of letters, digits and hyphens, 1 to 63 characters each, no hyphen at either end.
bool isDnsName(const QString& asciiName)
{
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    const QStringList labels = asciiName.split(u'.');
    for (const QString& part : labels) {
        if (!label.match(part).hasMatch()) {
            return false;
        }
    }
    return !labels.isEmpty();
}

} // namespace

std::optional<PlausibleAnswer> PlausibleAnswer::decode(const QJsonDocument& document)
{
    const std::optional<QJsonObject> root = jsonObject(document);
    if (!root || !root->value(QLatin1String("results")).isArray()) {
        return std::nullopt;
    }
    PlausibleAnswer answer;
    const QJsonArray results = root->value(QLatin1String("results")).toArray();
    answer.results.reserve(results.size());
    for (const QJsonValue& element : results) {
        if (!element.isObject()) {
            return std::nullopt;
        }
        const QJsonObject row = element.toObject();
        const QJsonValue metricsValue = row.value(QLatin1String("metrics"));
        if (!metricsValue.isArray()) {
            return std::nullopt;
        }
        // Read through const arrays: iterating a shared one would copy it first.
        const QJsonArray metrics = metricsValue.toArray();
        Row decoded;
        decoded.metrics.reserve(metrics.size());
        for (const QJsonValue& metric : metrics) {
            const Member<qint64> number = jsonWholeNumber(metric);
            if (!number.isValid) {
                return std::nullopt;
            }
            decoded.metrics.append(number.value);
        }
        const std::optional<QJsonArray> dimensions = jsonList(row.value(QLatin1String("dimensions")));
        if (!dimensions) {
            return std::nullopt;
        }
        decoded.dimensions.reserve(dimensions->size());
        for (const QJsonValue& dimension : *dimensions) {
            if (!dimension.isString()) {
                return std::nullopt;
            }
            decoded.dimensions.append(dimension.toString());
        }
        answer.results.append(std::move(decoded));
    }
    return answer;
}

std::optional<UmamiActive> UmamiActive::decode(const QJsonDocument& document)
{
    const std::optional<QJsonObject> root = jsonObject(document);
    if (!root) {
        return std::nullopt;
    }
    const Member<qint64> visitors = jsonWholeNumber(root->value(QLatin1String("visitors")));
    if (!visitors.isValid) {
        return std::nullopt;
    }
    return UmamiActive {visitors.value};
}

std::optional<UmamiStats> UmamiStats::decode(const QJsonDocument& document)
{
    const std::optional<QJsonObject> root = jsonObject(document);
    if (!root) {
        return std::nullopt;
    }
    UmamiStats stats;
    for (auto [key, field] : {std::pair {"visitors", &stats.visitors}, std::pair {"pageviews", &stats.pageviews}}) {
        const std::optional<QJsonObject> metric = nestedObject(root->value(QLatin1String(key)));
        if (!metric) {
            return std::nullopt;
        }
        const Member<qint64> value = jsonWholeNumber(metric->value(QLatin1String("value")));
        if (!value.isValid) {
            return std::nullopt;
        }
        *field = value.value;
    }
    return stats;
}

std::optional<UmamiSeries> UmamiSeries::decode(const QJsonDocument& document)
{
    const std::optional<QJsonObject> root = jsonObject(document);
    if (!root) {
        return std::nullopt;
    }
    std::optional<QList<Point>> sessions = seriesPoints(root->value(QLatin1String("sessions")));
    std::optional<QList<Point>> pageviews = seriesPoints(root->value(QLatin1String("pageviews")));
    if (!sessions || !pageviews) {
        return std::nullopt;
    }
    return UmamiSeries {std::move(*sessions), std::move(*pageviews)};
}

std::optional<QDateTime> UmamiSeries::pointTime(const QString& text, const QTimeZone& zone)
{
    static const QRegularExpression localTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression internetTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    if (localTime.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
        if (date.isValid() && time.isValid()) {
            return QDateTime(date, time, zone);
        }
        return std::nullopt;
    }
    if (day.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? std::optional(date.startOfDay(zone)) : std::nullopt;
    }
    if (internetTime.match(text).hasMatch()) {
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    return std::nullopt;
}

QString TrafficEntries::trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar character) { return character.isSpace() || isLineBreak(character); };
    while (begin < end && blank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && blank(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

std::optional<QString> TrafficEntries::site(const std::optional<QString>& entered)
{
    if (!entered) {
        return std::nullopt;
    }
    const QString site = trimmed(*entered);
    const int characters = PerceivedCharacters::count(site);
    if (characters < 1 || characters > maximumHostCharacters || holdsWhiteSpace(site)) {
        return std::nullopt;
    }
    return site;
}

std::optional<QString> TrafficEntries::websiteID(const std::optional<QString>& entered)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!entered) {
        return std::nullopt;
    }
    const QString identifier = trimmed(*entered);
    return uuid.match(identifier).hasMatch() ? std::optional(identifier) : std::nullopt;
}

std::optional<QString> TrafficEntries::umamiHost(const std::optional<QString>& entered)
{
    if (!entered) {
        return std::nullopt;
    }
    QString host = trimmed(*entered);
    if (host.startsWith(QLatin1String("https://"))) {
        host.remove(0, 8);
    }
    while (host.startsWith(u'/')) {
        host.remove(0, 1);
    }
    while (host.endsWith(u'/')) {
        host.chop(1);
    }
    const int characters = PerceivedCharacters::count(host);
    if (characters < 1 || characters > maximumHostCharacters || holdsWhiteSpace(host)) {
        return std::nullopt;
    }
    for (const char16_t refused : {u'/', u'@', u':', u'?', u'#', u'%', u'\\'}) {
        if (host.contains(QChar(refused))) {
            return std::nullopt;
        }
    }
    const QByteArray ascii = QUrl::toAce(host);
    if (ascii.isEmpty() || !isDnsName(QString::fromLatin1(ascii))) {
        return std::nullopt;
    }
    return host;
}

std::optional<QUrl> TrafficEntries::url(const QString& host, const QString& path, const QUrlQuery& query)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host, QUrl::StrictMode);
    url.setPath(path, QUrl::DecodedMode);
    if (!query.isEmpty()) {
        url.setQuery(query);
    }
    // Host names compare in their ASCII form and without case.
    if (!url.isValid() || QUrl::toAce(url.host()).compare(QUrl::toAce(host), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    return url;
}

} // namespace larkspire
