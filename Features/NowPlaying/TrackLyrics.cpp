#include "TrackLyrics.h"

#include <algorithm>

namespace larkspire {

std::optional<qsizetype> TrackLyrics::activeLineIndex(double position) const
{
    if (!isSynced || lines.isEmpty()) {
        return std::nullopt;
    }
    // Synced lines are ordered by start time: the last one not after the
    // threshold is found by halving, without allocating.
    const double threshold = position + 0.18;
    const auto after = std::upper_bound(lines.begin(), lines.end(), threshold,
        [](double time, const LyricLine& line) { return time < line.startTime.value_or(0); });
    return after == lines.begin() ? 0 : qsizetype(after - lines.begin()) - 1;
}

} // namespace larkspire
