/*
 * Rounds to whole seconds before splitting into hours, minutes and seconds, so that a carry
 * reaches the larger units: 59.6 becomes 60 and reads "1:00" unpadded.
 */
#include "Features/NowPlaying/PlayerTimeText.h"

#include <cmath>

namespace larkspire {

QString PlayerTimeText::text(double seconds, Minutes minutes)
{
    if (!std::isfinite(seconds)) {
        return unknown();
    }
    const double rounded = std::round(seconds);
    // 2^63: the first value a signed 64-bit count cannot hold.
    if (rounded >= 9223372036854775808.0) {
        return unknown();
    }
    // The cast is defined only for values qint64 can hold, so the checks above must come first.
    const qint64 total = rounded <= 0 ? 0 : static_cast<qint64>(rounded);
    // For example, 3725 splits into 1, 2 and 5 and reads "1:02:05".
    const qint64 hours = total / 3600;
    const qint64 minute = total % 3600 / 60;
    const qint64 second = total % 60;
    const auto twoDigits = [](qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    if (hours > 0) {
        return QString::number(hours) + QLatin1Char(':') + twoDigits(minute) + QLatin1Char(':') + twoDigits(second);
    }
    const QString minuteText = minutes == Minutes::padded ? twoDigits(minute) : QString::number(minute);
    return minuteText + QLatin1Char(':') + twoDigits(second);
}

} // namespace larkspire
