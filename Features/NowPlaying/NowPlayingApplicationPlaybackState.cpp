/*
 * Compares a player's own reading with a snapshot and lays it over that snapshot. The reading is
 * looked up by the snapshot's application and dropped unless title, artist and album all agree.
 * The merge repeats no such check, so its caller must pass a reading that matched; values the
 * reading lacks keep the snapshot's.
 */
#include "NowPlayingApplicationPlaybackState.h"

#include <algorithm>

namespace larkspire {

bool NowPlayingApplicationPlaybackState::metadataValueMatches(
    const std::optional<QString>& reading, const QString& snapshotValue)
{
    if (!reading) {
        return true;
    }
    const QString left = reading->trimmed();
    const QString right = snapshotValue.trimmed();
    return left.isEmpty() || right.isEmpty() || left == right;
}

bool NowPlayingApplicationPlaybackState::matches(const NowPlayingSnapshot& snapshot) const
{
    return metadataValueMatches(title, snapshot.title) && metadataValueMatches(artist, snapshot.artist)
        && metadataValueMatches(album, snapshot.album);
}

std::optional<NowPlayingApplicationPlaybackState> resolvedApplicationPlaybackState(
    const NowPlayingSnapshot& snapshot, const NowPlayingApplicationPlaybackStates& states)
{
    const std::optional<QString> identifier
        = snapshot.playbackSource ? snapshot.playbackSource->preferredBundleIdentifier() : std::nullopt;
    if (!identifier) {
        return std::nullopt;
    }
    const auto found = states.constFind(*identifier);
    if (found == states.constEnd() || !found->matches(snapshot)) {
        return std::nullopt;
    }
    return *found;
}

NowPlayingSnapshot applyingApplicationPlaybackState(
    const NowPlayingSnapshot& snapshot, const NowPlayingApplicationPlaybackState& state)
{
    const auto text = [](const std::optional<QString>& reading, const QString& own) {
        const QString trimmed = reading ? reading->trimmed() : QString();
        return trimmed.isEmpty() ? own : trimmed;
    };
    NowPlayingSnapshot result = snapshot;
    result.title = text(state.title, snapshot.title);
    result.artist = text(state.artist, snapshot.artist);
    result.album = text(state.album, snapshot.album);
    result.duration = state.duration.value_or(snapshot.duration);
    // Without a position in the reading, the snapshot's own is taken as of the reading's time,
    // because refreshedAt moves to that time below; the old position beside the new time would set
    // the track back.
    result.elapsedTime = state.elapsedTime ? *state.elapsedTime : snapshot.elapsedTimeAt(state.refreshedAt);
    // A snapshot rate of 0 becomes 1.0 when the player says it plays, 1.5 stays 1.5, and a player
    // that does not play gives 0.
    result.playbackRate = state.isPlaying ? std::max(snapshot.playbackRate, 1.0) : 0.0;
    result.isShuffled = state.isShuffled.value_or(snapshot.isShuffled);
    result.repeatMode = state.repeatMode.value_or(snapshot.repeatMode);
    result.refreshedAt = state.refreshedAt;
    return result;
}

} // namespace larkspire
