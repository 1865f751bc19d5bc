/*
 * Turns a byte count into a guessed progress, and a progress back into an expected total. The two
 * total functions prefer a browser's figure and otherwise reach `impliedTotal`, which divides the
 * bytes by the progress. No state is kept: the caller passes in the earlier progress and estimate.
 */
#include "DownloadProgressEstimate.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

double DownloadProgressEstimate::progress(qint64 bytes, qint64 growth, bool isTemporary, std::optional<double> previous)
{
    if (bytes <= 0) {
        return floorProgress;
    }
    const double size = static_cast<double>(bytes);
    // The largest guess of the remainder wins: 10 MB on disk with 1 MB of growth gives 6, 0.8 and
    // 1 MB, so 10 / 16 = 0.625.
    const double remaining = std::max(
        {6.0 * static_cast<double>(std::max<qint64>(growth, 0)), 0.08 * size, isTemporary ? 2'000'000.0 : 1'000'000.0});
    const double estimate = std::min(std::max(size / (size + remaining), floorProgress), ceilingProgress);
    return previous ? std::max(estimate, *previous) : estimate;
}

qint64 DownloadProgressEstimate::impliedTotal(qint64 bytes, double progress)
{
    double divisor = progress;
    // Keeps zero and negative progress out of the division: 10 MB at progress 0 implies 125 MB.
    if (progress <= floorProgress) {
        divisor = floorProgress;
    } else if (progress > 1) {
        divisor = 1;
    }
    const auto implied = static_cast<qint64>(std::llround(static_cast<double>(std::max<qint64>(bytes, 0)) / divisor));
    return std::max(bytes, implied);
}

qint64 DownloadProgressEstimate::firstTotal(qint64 bytes, double progress, std::optional<qint64> authoritativeTotal)
{
    return authoritativeTotal ? *authoritativeTotal : impliedTotal(bytes, progress);
}

qint64 DownloadProgressEstimate::trackedTotal(qint64 bytes, double progress, bool hasAuthoritativeProgress,
    std::optional<qint64> authoritativeTotal, qint64 previousEstimate)
{
    if (authoritativeTotal && *authoritativeTotal >= 1) {
        return std::max(bytes, *authoritativeTotal);
    }
    if (!hasAuthoritativeProgress) {
        return std::max(bytes, previousEstimate);
    }
    return impliedTotal(bytes, progress);
}

} // namespace larkspire
