#pragma once

// The time texts of the upcoming-event activity: the start in the locale's
// short time style ("3:30 PM", "15:30"), the time until it ("Now", "in 5m",
// "in 2h", "in 1h 30m", minutes rounded up), or both joined by " · ".

#include "CalendarTimeDisplayFormat.h"

#include <QDateTime>
#include <QLocale>

namespace larkspire {

class CalendarTimeText {
public:
    static QString exact(const QDateTime& time, const QLocale& locale = QLocale());
    static QString relative(const QDateTime& start, const QDateTime& now);
    static QString format(CalendarTimeDisplayFormat format, const QDateTime& start, const QDateTime& now,
        const QLocale& locale = QLocale());
    // Whether the locale's short time style has a day period (AM/PM).
    static bool usesTwelveHourClock(const QLocale& locale = QLocale());
};

} // namespace larkspire
