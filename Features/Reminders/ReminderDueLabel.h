#pragma once

// The due label of a reminder row: the time alone today, "Tomorrow " and the
// time tomorrow, weekday and time within the next five whole days, else month
// and day. Times in the locale's short style.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace larkspire {

struct ReminderDueLabel {
    static QString text(const QDateTime& due, const QDateTime& now, const QTimeZone& zone, const QLocale& locale);
    // Whole calendar days from `now` to `due`, cut toward zero.
    static qint64 wholeDays(const QDateTime& now, const QDateTime& due);
};

} // namespace larkspire
