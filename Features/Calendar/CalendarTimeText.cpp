/*
 * Writes an event's start as a clock time, as the time left, or as both joined by a dot, with
 * format() choosing between them. The current time is passed in rather than read here, so the
 * caller decides which moment the text is for.
 */
#include "CalendarTimeText.h"

#include "Shared/Localisation/ClockTimeText.h"

namespace larkspire {

QString CalendarTimeText::exact(const QDateTime& time, const QLocale& locale)
{
    return ClockTimeText::hourAndMinute(time.toLocalTime().time(), locale);
}

QString CalendarTimeText::relative(const QDateTime& start, const QDateTime& now)
{
    // Rounding up keeps "Now" for a start that has been reached: 1 ms left gives "in 1m", 61
    // seconds give "in 2m", and a start in the past gives zero minutes.
    const qint64 milliseconds = now.msecsTo(start);
    // Whole minutes, rounded up.
    const qint64 minutes = milliseconds > 0 ? (milliseconds + 59'999) / 60'000 : 0;
    if (minutes < 1) {
        return QStringLiteral("Now");
    }
    if (minutes < 60) {
        return QStringLiteral("in %1m").arg(minutes);
    }
    // Zero minutes are left out: 120 gives "in 2h", 90 gives "in 1h 30m".
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    return rest == 0 ? QStringLiteral("in %1h").arg(hours) : QStringLiteral("in %1h %2m").arg(hours).arg(rest);
}

QString CalendarTimeText::format(
    CalendarTimeDisplayFormat format, const QDateTime& start, const QDateTime& now, const QLocale& locale)
{
    switch (format) {
    case CalendarTimeDisplayFormat::relative:
        return relative(start, now);
    case CalendarTimeDisplayFormat::both:
        return exact(start, locale) + QStringLiteral(" \u00B7 ") + relative(start, now);
    case CalendarTimeDisplayFormat::exact:
        break;
    }
    return exact(start, locale);
}

bool CalendarTimeText::usesTwelveHourClock(const QLocale& locale)
{
    // Qt's time patterns mark AM/PM with an "a" or "A": "h:mm AP" counts as twelve-hour, "HH:mm"
    // does not.
    const QString pattern = locale.timeFormat(QLocale::ShortFormat);
    return pattern.contains(u'a') || pattern.contains(u'A');
}

} // namespace larkspire
