#pragma once

// One reading a player application gave of its own state, and how it is
// merged into a snapshot of the same track.

#include "NowPlayingRepeatMode.h"
#include "NowPlayingSnapshot.h"

#include <QHash>
#include <QString>

#include <optional>

namespace larkspire {

struct NowPlayingApplicationPlaybackState {
    QString bundleIdentifier;
    bool isPlaying = false;
    std::optional<QString> title;
    std::optional<QString> artist;
    std::optional<QString> album;
    std::optional<double> elapsedTime;
    std::optional<double> duration;
    std::optional<bool> isShuffled;
    std::optional<NowPlayingRepeatMode> repeatMode;
    double refreshedAt = 0;

    // An absent or blank reading, or a blank snapshot value, matches; else the trimmed texts must be equal.
    static bool metadataValueMatches(const std::optional<QString>& reading, const QString& snapshotValue);
    bool matches(const NowPlayingSnapshot& snapshot) const;

    bool operator==(const NowPlayingApplicationPlaybackState&) const = default;
};

using NowPlayingApplicationPlaybackStates = QHash<QString, NowPlayingApplicationPlaybackState>;

// The reading of the snapshot's application that matches its track, if any.
std::optional<NowPlayingApplicationPlaybackState> resolvedApplicationPlaybackState(
    const NowPlayingSnapshot& snapshot, const NowPlayingApplicationPlaybackStates& states);
// The snapshot with the reading's texts, times, play state, shuffle and repeat.
NowPlayingSnapshot applyingApplicationPlaybackState(
    const NowPlayingSnapshot& snapshot, const NowPlayingApplicationPlaybackState& state);

} // namespace larkspire
