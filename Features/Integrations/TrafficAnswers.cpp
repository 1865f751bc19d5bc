#include "TrafficAnswers.h"

#include "Core/Data/TextRules.h"
#include "FlatJson.h"
#include "Foundation/PerceivedCharacters.h"

#include <QRegularExpression>

namespace larkspire {

namespace {

constexpr int maximumHostCharacters = 253;

using JsonValue = FlatJson::Value;
using JsonType = FlatJson::Type;

// A member read from JSON: present with a value, absent (or null), or of the wrong type.
template <typename Value> struct Member {
    std::optional<Value> value;
    bool isValid = true;
};

// A number that is no exact 64-bit integer is of the wrong type.
Member<qint64> jsonWholeNumber(const JsonValue& value)
{
    if (value.isAbsentOrNull()) {
        return {};
    }
    const std::optional<qint64> number = value.wholeNumber();
    return {number, number.has_value()};
}

Member<QString> jsonText(const JsonValue& value)
{
    if (value.isAbsentOrNull()) {
        return {};
    }
    std::optional<QString> text = value.string();
    const bool isText = text.has_value();
    return {std::move(text), isText};
}

// Absent or null: `type`'s empty form (nothing inside); anything but `type`: none.
std::optional<JsonValue> jsonContainer(const JsonValue& value, JsonType type)
{
    if (value.isAbsentOrNull()) {
        return JsonValue {};
    }
    return value.is(type) ? std::optional(value) : std::nullopt;
}

// The parsed body, where it is JSON whose top level is an object.
std::optional<FlatJson> objectDocument(const QByteArray& body)
{
    std::optional<FlatJson> document = FlatJson::parse(body);
    return document && document->root().is(JsonType::object) ? std::move(document) : std::nullopt;
}

std::optional<QList<UmamiSeries::Point>> seriesPoints(const JsonValue& value)
{
    const std::optional<JsonValue> array = jsonContainer(value, JsonType::array);
    if (!array) {
        return std::nullopt;
    }
    QList<UmamiSeries::Point> result;
    result.reserve(array->size());
    for (const JsonValue point : *array) {
        if (!point.is(JsonType::object)) {
            return std::nullopt;
        }
        Member<QString> x = jsonText(point.member("x"));
        const Member<qint64> y = jsonWholeNumber(point.member("y"));
        if (!x.isValid || !y.isValid) {
            return std::nullopt;
        }
        result.append({std::move(x.value), y.value});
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

std::optional<PlausibleAnswer> PlausibleAnswer::decode(const QByteArray& body)
{
    const std::optional<FlatJson> document = objectDocument(body);
    const JsonValue results = document ? document->root().member("results") : JsonValue();
    if (!results.is(JsonType::array)) {
        return std::nullopt;
    }
    PlausibleAnswer answer;
    for (const JsonValue row : results) {
        if (!row.is(JsonType::object)) {
            return std::nullopt;
        }
        const JsonValue metrics = row.member("metrics");
        if (!metrics.is(JsonType::array)) {
            return std::nullopt;
        }
        Row decoded;
        for (const JsonValue metric : metrics) {
            const Member<qint64> number = jsonWholeNumber(metric);
            if (!number.isValid) {
                return std::nullopt;
            }
            decoded.metrics.append(number.value);
        }
        const std::optional<JsonValue> dimensions = jsonContainer(row.member("dimensions"), JsonType::array);
        if (!dimensions) {
            return std::nullopt;
        }
        for (const JsonValue dimension : *dimensions) {
            std::optional<QString> text = dimension.string();
            if (!text) {
                return std::nullopt;
            }
            decoded.dimensions.append(std::move(*text));
        }
        answer.results.append(std::move(decoded));
    }
    return answer;
}

std::optional<UmamiActive> UmamiActive::decode(const QByteArray& body)
{
    const std::optional<FlatJson> document = objectDocument(body);
    if (!document) {
        return std::nullopt;
    }
    const Member<qint64> visitors = jsonWholeNumber(document->root().member("visitors"));
    if (!visitors.isValid) {
        return std::nullopt;
    }
    return UmamiActive {visitors.value};
}

std::optional<UmamiStats> UmamiStats::decode(const QByteArray& body)
{
    const std::optional<FlatJson> document = objectDocument(body);
    if (!document) {
        return std::nullopt;
    }
    UmamiStats stats;
    for (auto [key, field] : {std::pair {"visitors", &stats.visitors}, std::pair {"pageviews", &stats.pageviews}}) {
        const std::optional<JsonValue> metric = jsonContainer(document->root().member(key), JsonType::object);
        if (!metric) {
            return std::nullopt;
        }
        const Member<qint64> value = jsonWholeNumber(metric->member("value"));
        if (!value.isValid) {
            return std::nullopt;
        }
        *field = value.value;
    }
    return stats;
}

std::optional<UmamiSeries> UmamiSeries::decode(const QByteArray& body)
{
    const std::optional<FlatJson> document = objectDocument(body);
    if (!document) {
        return std::nullopt;
    }
    std::optional<QList<Point>> sessions = seriesPoints(document->root().member("sessions"));
    std::optional<QList<Point>> pageviews = seriesPoints(document->root().member("pageviews"));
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
