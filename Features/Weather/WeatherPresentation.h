#pragma once

// How the weather page writes what a snapshot holds: temperatures in whole
// degrees, a condition's symbol, a forecast day's label and the footer's
// conditions. Pure.

#include <QString>

namespace larkspire {

class WeatherPresentation {
public:
    // Rounded half away from zero, "°" after it, no unit letter ("-1°", "68°").
    static QString temperature(double celsius, bool fahrenheit);
    // The first keyword the condition holds (thunder, snow, …), else the sun.
    static QString symbol(const QString& condition);
    // The weekday of a "yyyy-MM-dd" date in the user's locale ("Mon"); the text unchanged when it is no date.
    static QString weekday(const QString& date);
    // "Feels 12° · 64% · 12 km/h": humidity and wind cut to whole numbers.
    static QString conditions(double feelsLikeC, double humidity, double windKph, bool fahrenheit);
};

} // namespace larkspire
