/*
 * Finds the lyric line that belongs to a playback position, and flattens the lookup state into
 * strings and lists that QML can read.
 */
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
    // With lines at 1.0 and 5.0 and a position of 4.9, the threshold is 5.08, `after` is the end
    // and the result is 1. A line without a start time compares as 0.
    const auto after = std::upper_bound(lines.begin(), lines.end(), threshold,
        [](double time, const LyricLine& line) { return time < line.startTime.value_or(0); });
    return after == lines.begin() ? 0 : qsizetype(after - lines.begin()) - 1;
}

QString NowPlayingLyricsState::kindName() const
{
    switch (kind) {
    case Kind::loading:
        return QStringLiteral("loading");
    case Kind::loaded:
        return QStringLiteral("loaded");
    case Kind::notFound:
        return QStringLiteral("notFound");
    case Kind::failed:
        return QStringLiteral("failed");
    // Idle shares the return below the switch, which also gives the function a result on its last
    // path.
    case Kind::idle:
        break;
    }
    return QStringLiteral("idle");
}

QStringList NowPlayingLyricsState::lineTexts() const
{
    QStringList texts;
    if (lyrics) {
        for (const LyricLine& line : lyrics->lines) {
            texts.append(line.text);
        }
    }
    return texts;
}

QVariantList NowPlayingLyricsState::lineStartTimes() const
{
    QVariantList times;
    if (lyrics) {
        for (const LyricLine& line : lyrics->lines) {
            // The null placeholder keeps this list the same length as lineTexts(), so one index
            // fits both.
            times.append(line.startTime ? QVariant(*line.startTime) : QVariant::fromValue(nullptr));
        }
    }
    return times;
}

} // namespace larkspire
