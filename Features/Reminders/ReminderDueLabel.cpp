/*
 * Picks the wording of a due time by its distance from now. text() moves both instants into the
 * zone first, so calendar dates settle today and tomorrow, and wholeDays() settles the rest.
 */
#include "ReminderDueLabel.h"

#include "Shared/Localisation/ClockTimeText.h"

namespace larkspire {

qint64 ReminderDueLabel::wholeDays(const QDateTime& now, const QDateTime& due)
{
    // From Monday 18:00 to Wednesday 09:00 daysTo gives 2, but two full days end on Wednesday at
    // 18:00, so the result is 1.
    qint64 days = now.daysTo(due);
    // daysTo counts dates; a day is whole only once its time of day is reached too.
    while (days > 0 && now.addDays(days) > due) {
        --days;
    }
    while (days < 0 && now.addDays(days) < due) {
        ++days;
    }
    return days;
}

QString ReminderDueLabel::text(const QDateTime& due, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    const QDateTime localDue = due.toTimeZone(zone);
    const QDateTime localNow = now.toTimeZone(zone);
    const QString time = ClockTimeText::hourAndMinute(localDue.time(), locale);
    const QDate today = localNow.date();
    if (localDue.date() == today) {
        return time;
    }
    if (localDue.date() == today.addDays(1)) {
        return QStringLiteral("Tomorrow ") + time;
    }
    const qint64 days = wholeDays(localNow, localDue);
    // Something due yesterday at 20:00 and seen today at 09:00 counts as 0 days, so it still shows
    // its weekday and time.
    if (days >= 0 && days <= 5) {
        return locale.toString(localDue.date(), QStringLiteral("ddd")) + u' ' + time;
    }
    return locale.toString(localDue.date(), QStringLiteral("MMM d"));
}

} // namespace larkspire
