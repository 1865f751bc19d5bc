/*
 * Turns the JSON of a weather answer into a typed value and judges whether that value may be used
 * at a given time. The two steps are separate: decoding looks only at presence and JSON types, so
 * a decoded snapshot can still hold absurd or outdated values. The second check depends on the
 * time passed in, so a snapshot that is kept has to be checked again later.
 */
#include "WeatherSnapshot.h"

#include "Foundation/PerceivedCharacters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace larkspire {

namespace {

bool weatherNumber(const QJsonObject& object, const char* key, double& into)
{
    // A missing key yields an undefined value, which fails the type test just as the string "12"
    // does; the target is then left untouched.
    const QJsonValue value = object.value(QLatin1StringView(key));
    if (!value.isDouble()) {
        return false;
    }
    into = value.toDouble();
    return true;
}

bool weatherText(const QJsonObject& object, const char* key, QString& into)
{
    const QJsonValue value = object.value(QLatin1StringView(key));
    if (!value.isString()) {
        return false;
    }
    into = value.toString();
    return true;
}

bool weatherWithin(double value, double low, double high)
{
    // NaN fails both comparisons, so it counts as outside the range without a test of its own.
    return value >= low && value <= high;
}

bool weatherTextFits(const QString& text)
{
    constexpr int weatherTextLimit = 160;
    return PerceivedCharacters::count(text) <= weatherTextLimit;
}

} // namespace

std::optional<WeatherSnapshot> WeatherSnapshot::decode(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    WeatherSnapshot snapshot;
    const QJsonValue days = object.value(QLatin1StringView("days"));
    if (!weatherText(object, "city", snapshot.city) || !weatherText(object, "country", snapshot.country)
        || !weatherNumber(object, "temperatureC", snapshot.temperatureC)
        || !weatherNumber(object, "feelsLikeC", snapshot.feelsLikeC)
        || !weatherNumber(object, "humidity", snapshot.humidity) || !weatherNumber(object, "windKph", snapshot.windKph)
        || !weatherText(object, "condition", snapshot.condition)
        || !weatherNumber(object, "observedAt", snapshot.observedAt)
        || !weatherNumber(object, "fetchedAt", snapshot.fetchedAt)
        || !weatherNumber(object, "expiresAt", snapshot.expiresAt) || !days.isArray()) {
        return std::nullopt;
    }
    // One malformed day refuses the whole answer. An empty list passes here and is refused by
    // isValid().
    for (const QJsonValue& entry : days.toArray()) {
        if (!entry.isObject()) {
            return std::nullopt;
        }
        const QJsonObject dayObject = entry.toObject();
        Day day;
        if (!weatherText(dayObject, "date", day.date) || !weatherNumber(dayObject, "minimumC", day.minimumC)
            || !weatherNumber(dayObject, "maximumC", day.maximumC)
            || !weatherText(dayObject, "condition", day.condition)) {
            return std::nullopt;
        }
        snapshot.days.append(day);
    }
    return snapshot;
}

bool WeatherSnapshot::isValid(double now) const
{
    // With now at 10000, the observation must lie in 6400 to 10300, the fetch no later than 10300,
    // and the expiry after 10000 but at most 3600 past the fetch. Together the last two also
    // refuse a fetch an hour old or older.
    const bool fields = !city.isEmpty() && weatherTextFits(city) && !country.isEmpty() && weatherTextFits(condition)
        && std::isfinite(temperatureC) && std::abs(temperatureC) <= 100 && std::isfinite(feelsLikeC)
        && std::abs(feelsLikeC) <= 120 && weatherWithin(humidity, 0, 100) && weatherWithin(windKph, 0, 600)
        && weatherWithin(observedAt, now - 3600, now + 300) && fetchedAt <= now + 300 && expiresAt > now
        && expiresAt <= fetchedAt + 3600 && !days.isEmpty() && days.size() <= 3;
    if (!fields) {
        return false;
    }
    for (const Day& day : days) {
        // The condition is stated positively and then negated, so that a NaN temperature fails it;
        // written as "greater than 100" tests, NaN would slip through.
        if (!(std::abs(day.minimumC) <= 100 && std::abs(day.maximumC) <= 100 && day.minimumC <= day.maximumC
                && weatherTextFits(day.condition))) {
            return false;
        }
    }
    return true;
}

} // namespace larkspire
