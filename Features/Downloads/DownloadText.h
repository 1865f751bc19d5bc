#pragma once

// The texts of the download views: the compact percentage (never below 6 %),
// the expanded percentage ("0%" up to "100%", halves away from zero) and the
// transfer rate in decimal units ("1.5 MB/s"; "0 KB/s" when still).

#include <QString>

namespace larkspire {

class DownloadText {
public:
    static constexpr double compactFloor = 0.06;

    // The progress the compact indicator draws: 0.06 to 1.
    static double compactProgress(double progress);
    static QString compactPercent(double progress);
    static QString progressLabel(double progress);
    static QString speedLabel(qint64 bytesPerSecond);
    // A byte count in KB, MB or GB (1 KB = 1000 bytes): whole kilobytes, megabytes to one decimal, gigabytes to two.
    static QString byteCount(qint64 bytes);
};

} // namespace larkspire
