/*
 * Turns weather values into the short texts and symbol names shown to the user. The functions work
 * from their arguments and keep no state, though the weekday name also follows the default locale.
 * The conditions line reuses the temperature text, so both round alike.
 */
#include "WeatherPresentation.h"

#include <QDate>
#include <QLocale>

#include <array>
#include <cmath>
#include <utility>

namespace larkspire {

QString WeatherPresentation::temperature(double celsius, bool fahrenheit)
{
    // Rounding comes after the conversion: 20 Celsius becomes 68, and -0.4 shown in Celsius
    // becomes the integer 0, so no minus sign is left before a zero.
    const double degrees = fahrenheit ? celsius * 9 / 5 + 32 : celsius;
    const long long whole = std::llround(degrees);
    return QString::number(whole) + QChar(0x00B0);
}

QString WeatherPresentation::symbol(const QString& condition)
{
    // Order decides, since the first keyword found anywhere in the text wins: "Partly cloudy" must
    // meet "partly" before "cloud", and "Thunderstorm with rain" must meet "thunder" before
    // "rain".
    static const std::array<std::pair<const char*, const char*>, 14> keywords {{
        {"thunder", "cloud.bolt.rain.fill"},
        {"snow", "cloud.snow.fill"},
        {"sleet", "cloud.snow.fill"},
        {"blizzard", "cloud.snow.fill"},
        {"ice", "cloud.snow.fill"},
        {"rain", "cloud.rain.fill"},
        {"drizzle", "cloud.rain.fill"},
        {"shower", "cloud.rain.fill"},
        {"fog", "cloud.fog.fill"},
        {"mist", "cloud.fog.fill"},
        {"haze", "cloud.fog.fill"},
        {"partly", "cloud.sun.fill"},
        {"cloud", "cloud.fill"},
        {"overcast", "cloud.fill"},
    }};
    const QString lower = condition.toLower();
    for (const auto& [keyword, symbolName] : keywords) {
        if (lower.contains(QLatin1StringView(keyword))) {
            return QString::fromLatin1(symbolName);
        }
    }
    return QStringLiteral("sun.max.fill");
}

QString WeatherPresentation::weekday(const QString& date)
{
    // A calendar date, not a moment: no time zone's missing midnight can lose it.
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? QLocale().dayName(day.dayOfWeek(), QLocale::ShortFormat) : date;
}

QString WeatherPresentation::conditions(double feelsLikeC, double humidity, double windKph, bool fahrenheit)
{
    // A humidity of 64.9 gives "64%", and the wind stays in km/h for either temperature unit.
    return QStringLiteral("Feels ") + temperature(feelsLikeC, fahrenheit) + QStringLiteral(" · ")
        + QString::number(static_cast<long long>(std::trunc(humidity))) + QStringLiteral("% · ")
        + QString::number(static_cast<long long>(std::trunc(windKph))) + QStringLiteral(" km/h");
}

} // namespace larkspire
