#pragma once

// The kernel's table of wireless links, /proc/net/wireless: one line per
// interface after two heading lines,
//   " wlan0: 0000   54.  -56.  -256        0 …"
// whose fourth column is the signal level in dBm.

#include <QByteArray>
#include <QString>

#include <optional>

namespace larkspire {

class ProcNetWireless {
public:
    static QString defaultPath() { return QStringLiteral("/proc/net/wireless"); }

    // The signal level of `interfaceName` in dBm; none when the table has no
    // line for it or the level is not a negative number of dBm.
    static std::optional<int> signalLevel(const QByteArray& table, const QString& interfaceName);
    // The same, read from the file at `path` (at most 64 KiB of it).
    static std::optional<int> readSignalLevel(const QString& path, const QString& interfaceName);
};

} // namespace larkspire
