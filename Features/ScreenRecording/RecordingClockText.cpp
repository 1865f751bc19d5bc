/*
 * Splits a span into whole minutes and leftover seconds, each padded to two digits: 125 gives
 * "02:05".
 */
#include "RecordingClockText.h"

#include <algorithm>

namespace larkspire {

QString recordingClockText(qint64 wholeSeconds)
{
    const qint64 seconds = std::max<qint64>(wholeSeconds, 0);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace larkspire
