#pragma once

// How far a download has come when nothing says so: the bytes on disk against
// a guess of what remains (six times the last growth, 8 % of the size, and at
// least 2 MB for partial-download names or 1 MB otherwise), between 8 % and
// 97 %, never going back for a file already followed. And the expected total
// size that goes with a progress.

#include <QtGlobal>

#include <optional>

namespace larkspire {

class DownloadProgressEstimate {
public:
    static constexpr double floorProgress = 0.08;
    static constexpr double ceilingProgress = 0.97;

    // `growth` since the last scan (the size itself at a first sighting);
    // `previous` the progress shown before, for a file already followed.
    static double progress(qint64 bytes, qint64 growth, bool isTemporary, std::optional<double> previous = {});
    // The total that `progress` implies for `bytes`, never below `bytes`.
    static qint64 impliedTotal(qint64 bytes, double progress);
    // At a first sighting: the browser's total, else the implied one.
    static qint64 firstTotal(qint64 bytes, double progress, std::optional<qint64> authoritativeTotal);
    // For a file already followed: the browser's total, else with no
    // authoritative progress the earlier estimate (until the file outgrows it),
    // else the implied one.
    static qint64 trackedTotal(qint64 bytes, double progress, bool hasAuthoritativeProgress,
        std::optional<qint64> authoritativeTotal, qint64 previousEstimate);
    static double clampedFraction(double value) { return qBound(0.0, value, 1.0); }
    // The share of `total` (at least 1) that `bytes` make, clamped to 0...1.
    static double fractionOf(qint64 bytes, qint64 total)
    {
        return clampedFraction(static_cast<double>(bytes) / static_cast<double>(total));
    }
};

} // namespace larkspire
