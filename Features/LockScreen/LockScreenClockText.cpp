/*
 * Gives QML the lock screen's clock and date as local-time text; both date calls go through one
 * helper and differ only in the locale they pass.
 */
#include "LockScreenClockText.h"

#include <QLocale>

namespace larkspire {

namespace {

QString lockScreenDateText(const QDateTime& date, const QLocale& locale)
{
    QString text = locale.toString(date.toLocalTime(), QStringLiteral("ddd d MMM"));
    if (!text.isEmpty()) {
        // Only the first character changes, so "lun. 14 déc." becomes "Lun. 14 déc." and the rest
        // keeps the locale's own case.
        text.replace(0, 1, locale.toUpper(text.left(1)));
    }
    return text;
}

} // namespace

QString LockScreenClockText::timeText(const QDateTime& date)
{
    const QTime time = date.toLocalTime().time();
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString LockScreenClockText::dateText(const QDateTime& date)
{
    return lockScreenDateText(date, QLocale::system());
}

QString LockScreenClockText::dateTextIn(const QDateTime& date, const QString& localeName)
{
    return lockScreenDateText(date, QLocale(localeName));
}

} // namespace larkspire
