/*
 * Finds one interface's line in the wireless table and turns its level column into a whole number
 * of dBm, or none when anything on the way does not fit.
 */
#include "Platform/Linux/ProcNetWireless.h"

#include <QFile>
#include <QList>

#include <cmath>

namespace larkspire {

namespace {

constexpr qint64 procNetWirelessMaximumBytes = 65536;
// The weakest level a driver reports in dBm; anything below is no reading.
constexpr double procNetWirelessWeakestDbm = -150;

} // namespace

std::optional<int> ProcNetWireless::signalLevel(const QByteArray& table, const QString& interfaceName)
{
    if (interfaceName.isEmpty()) {
        return std::nullopt;
    }
    // With the colon included, "wlan1" does not match the line of "wlan10".
    const QByteArray wanted = interfaceName.toUtf8() + ':';
    for (const QByteArray& line : table.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.startsWith(wanted)) {
            continue;
        }
        // For the sample line in the header this gives "0000", "54.", "-56.", "-256" and so on, so
        // index 2 is the level.
        const QList<QByteArray> columns = trimmed.mid(wanted.size()).simplified().split(' ');
        // status, link quality, level, noise, …
        if (columns.size() < 3) {
            return std::nullopt;
        }
        QByteArray level = columns.at(2);
        if (level.endsWith('.')) {
            level.chop(1);
        }
        bool isNumber = false;
        const double value = level.toDouble(&isNumber);
        // -56 passes and so does -150; 0, positive values and -256 do not.
        if (!isNumber || !std::isfinite(value) || value >= 0 || value < procNetWirelessWeakestDbm) {
            return std::nullopt;
        }
        return int(std::lround(value));
    }
    return std::nullopt;
}

std::optional<int> ProcNetWireless::readSignalLevel(const QString& path, const QString& interfaceName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return signalLevel(file.read(procNetWirelessMaximumBytes), interfaceName);
}

} // namespace larkspire
