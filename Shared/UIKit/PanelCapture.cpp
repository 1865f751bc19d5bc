#include "Shared/UIKit/PanelCapture.h"

namespace larkspire {

namespace {

bool isSameDay(const QDateTime& a, const QDateTime& b, const QTimeZone& zone)
{
    return a.toTimeZone(zone).date() == b.toTimeZone(zone).date();
}

// Hours and minutes as the locale writes them, with its day-period marker where it uses one.
QString timePattern(const QLocale& locale)
{
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    const bool usesDayPeriod = shortTime.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    return usesDayPeriod ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm");
}

} // namespace

QString PanelCapture::dayLabel(const QDateTime& date, const QDateTime& now) const
{
    return dayLabel(date, now, QTimeZone::systemTimeZone(), QLocale());
}

QString PanelCapture::updatedLabel(const QDateTime& date, const QDateTime& now) const
{
    return updatedLabel(date, now, QTimeZone::systemTimeZone(), QLocale());
}

QString PanelCapture::dayLabel(
    const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    if (isSameDay(date, now, zone)) {
        return QStringLiteral("Today");
    }
    return locale.toString(date.toTimeZone(zone).date(), QStringLiteral("MMM d"));
}

QString PanelCapture::updatedLabel(
    const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    const QDateTime local = date.toTimeZone(zone);
    if (isSameDay(date, now, zone)) {
        return QStringLiteral("Updated ") + locale.toString(local.time(), QLocale::ShortFormat);
    }
    return QStringLiteral("Saved ") + locale.toString(local, QStringLiteral("MMM d, ") + timePattern(locale));
}

} // namespace larkspire
