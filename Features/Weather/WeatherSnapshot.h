#pragma once

// One answer of the app server's weather endpoint: a city's current
// conditions and a forecast of one to three days. Every key is required and
// must have its JSON type (numbers as numbers); keys not listed are ignored.
// An answer that decodes but fails isValid() is refused, and a held snapshot
// that no longer passes it is dropped.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

struct WeatherSnapshot {
    struct Day {
        // "yyyy-MM-dd", not examined.
        QString date;
        double minimumC = 0;
        double maximumC = 0;
        QString condition;

        bool operator==(const Day&) const = default;
    };

    QString city;
    QString country;
    double temperatureC = 0;
    double feelsLikeC = 0;
    double humidity = 0;
    double windKph = 0;
    QString condition;
    // Seconds since 1970-01-01 00:00 UTC.
    double observedAt = 0;
    double fetchedAt = 0;
    double expiresAt = 0;
    QList<Day> days;

    bool operator==(const WeatherSnapshot&) const = default;

    // None when the body is not such an object.
    static std::optional<WeatherSnapshot> decode(const QByteArray& json);
    // `now` in seconds since the epoch. At most an hour after the server
    // fetched it, never after its own expiry, observed within the last hour
    // (the server's clock may run five minutes ahead), values in their ranges.
    bool isValid(double now) const;
};

} // namespace larkspire
