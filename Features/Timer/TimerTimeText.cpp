/*
 * Turns a count of seconds into the timers' texts. Each format first reduces the value to whole
 * seconds within bounds, then picks the hour or the minute form from that rounded number, so
 * 3599.2 rounded up already reads "1h".
 */
#include "TimerTimeText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspire {

namespace {

// Non-finite and out-of-range seconds count as 0 and as the longest we show.
qint64 timerTextWholeSeconds(double seconds, bool roundUp)
{
    // NaN needs its own exit because clamp would pass it through to the cast.
    if (std::isnan(seconds)) {
        return 0;
    }
    const double whole = roundUp ? std::ceil(seconds) : std::round(seconds);
    constexpr double longest = 1e15;
    // Clamping before the cast keeps infinities and huge values within qint64, where the
    // conversion would otherwise be undefined.
    return static_cast<qint64>(std::clamp(whole, 0.0, longest));
}

QString timerTextHours(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 rest = seconds - hours * 3600;
    // Leftover seconds alone are dropped: 3659 gives "1h", 3661 gives "1h 1min".
    if (rest < 60) {
        return QString::number(hours) + u'h';
    }
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest / 60) + QStringLiteral("min");
}

QString timerTextTwoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TimerTimeText::clock(double seconds)
{
    const qint64 s = timerTextWholeSeconds(seconds, true);
    if (s >= 3600) {
        return timerTextHours(s);
    }
    return timerTextTwoDigits(s / 60) + u':' + timerTextTwoDigits(s % 60);
}

QString TimerTimeText::local(double seconds)
{
    const qint64 s = timerTextWholeSeconds(seconds, true);
    if (s >= 3600) {
        return timerTextHours(s);
    }
    return QString::number(s / 60) + u':' + timerTextTwoDigits(s % 60);
}

QString TimerTimeText::expanded(double seconds)
{
    // Rounding to nearest can differ from clock(): 64.4 gives "01:04" here and "01:05" there.
    const qint64 c = timerTextWholeSeconds(seconds, false);
    if (c >= 3600) {
        return QString::number(c / 3600) + u':' + timerTextTwoDigits((c % 3600) / 60) + u':'
            + timerTextTwoDigits(c % 60);
    }
    return timerTextTwoDigits((c % 3600) / 60) + u':' + timerTextTwoDigits(c % 60);
}

} // namespace larkspire
