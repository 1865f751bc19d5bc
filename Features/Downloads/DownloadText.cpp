/*
 * Formats progress, rates and sizes as short texts. Both percentage texts bound the fraction
 * before `percent` rounds it, and a rate is a byte count with "/s" added, so changing `byteCount`
 * changes the speed texts too.
 */
#include "DownloadText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

QString percent(double fraction)
{
    return QString::number(std::llround(fraction * 100)) + u'%';
}

// A number with at most `decimals` digits after the point, trailing zeros dropped.
QString trimmedNumber(double value, int decimals)
{
    QString text = QLocale::c().toString(value, 'f', decimals);
    // Zeros go only after a point, so "1.50" becomes "1.5" while "100" stays whole.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    return text;
}

} // namespace

double DownloadText::compactProgress(double progress)
{
    // Tested first because `std::clamp` would hand NaN back.
    if (std::isnan(progress)) {
        return compactFloor;
    }
    return std::clamp(progress, compactFloor, 1.0);
}

QString DownloadText::compactPercent(double progress)
{
    return percent(compactProgress(progress));
}

QString DownloadText::progressLabel(double progress)
{
    // Written as a negation so that NaN, for which each comparison is false, also gives "0%".
    if (!(progress > 0)) {
        return QStringLiteral("0%");
    }
    return percent(std::min(progress, 1.0));
}

QString DownloadText::speedLabel(qint64 bytesPerSecond)
{
    if (bytesPerSecond < 1) {
        return QStringLiteral("0 KB/s");
    }
    return byteCount(bytesPerSecond) + QStringLiteral("/s");
}

QString DownloadText::byteCount(qint64 bytes)
{
    const double value = static_cast<double>(std::max<qint64>(bytes, 0));
    if (value >= 999'995'000) {
        return trimmedNumber(value / 1e9, 2) + QStringLiteral(" GB");
    }
    if (value >= 999'950) {
        return trimmedNumber(value / 1e6, 1) + QStringLiteral(" MB");
    }
    // A started kilobyte counts: 300 bytes round to 0 but read "1 KB", and only zero or less reads
    // "0 KB".
    return QString::number(std::max<qint64>(std::llround(value / 1e3), bytes > 0 ? 1 : 0)) + QStringLiteral(" KB");
}

} // namespace larkspire
