/*
 * Builds a fresh snapshot from the payload and fills what the payload leaves open from the last
 * one. Shuffle, repeat and favourite can carry over; texts, times and artwork come from the
 * payload alone. The application's own state is merged last, over a snapshot that is otherwise
 * complete.
 */
#include "AdapterSnapshotBuilder.h"

#include <cmath>

namespace larkspire::AdapterSnapshotBuilder {

namespace {

// Non-finite times from a player count as not given.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

std::optional<NowPlayingSnapshot> makeSnapshot(const std::optional<AdapterPayload>& payload,
    const std::optional<NowPlayingSnapshot>& lastSnapshot, const NowPlayingApplicationPlaybackStates& states,
    double now)
{
    if (!payload || !payload->isActive()) {
        return std::nullopt;
    }
    NowPlayingSnapshot snapshot;
    snapshot.title = payload->title.value_or(QString()).trimmed();
    snapshot.artist = payload->artist.value_or(QString()).trimmed();
    snapshot.album = payload->album.value_or(QString()).trimmed();
    snapshot.playbackSource = payload->source();
    snapshot.duration = finiteOrZero(payload->length());
    snapshot.elapsedTime = finiteOrZero(payload->position());
    // `playing` has three states, and an empty optional equals neither true nor false. Stopped
    // forces 0 even when a rate is given; otherwise a given rate wins; without one, only an
    // explicit true gives 1.
    if (payload->playing == false) {
        snapshot.playbackRate = 0;
    } else if (payload->playbackRate) {
        snapshot.playbackRate = finiteOrZero(*payload->playbackRate);
    } else {
        snapshot.playbackRate = payload->playing == true ? 1.0 : 0.0;
    }
    snapshot.artworkData = payload->artworkData;
    // Code 1 means off and any other code means on. Without a code the last snapshot's mode stays,
    // or off when there is none.
    snapshot.isShuffled = payload->shuffleMode ? *payload->shuffleMode != 1 : lastSnapshot && lastSnapshot->isShuffled;
    if (payload->repeatMode) {
        snapshot.repeatMode = *payload->repeatMode == 3 ? NowPlayingRepeatMode::all
            : *payload->repeatMode == 2                 ? NowPlayingRepeatMode::one
                                                        : NowPlayingRepeatMode::off;
    } else {
        snapshot.repeatMode = lastSnapshot ? lastSnapshot->repeatMode : NowPlayingRepeatMode::off;
    }
    if (lastSnapshot && lastSnapshot->applicationPlaybackRefreshKey() == payload->playbackFavoriteRefreshKey()) {
        snapshot.isFavorite = lastSnapshot->isFavorite;
    }
    snapshot.supportsFavorite = snapshot.playbackSource && snapshot.playbackSource->supportsFavoriteCommand();
    snapshot.refreshedAt = now;
    // Also entered when `playing` is absent; only an explicit false keeps the application's state
    // out.
    if (payload->playing != false) {
        if (const auto state = resolvedApplicationPlaybackState(snapshot, states)) {
            snapshot = applyingApplicationPlaybackState(snapshot, *state);
        }
    }
    if (!snapshot.hasVisibleMetadata()) {
        return std::nullopt;
    }
    return snapshot;
}

} // namespace larkspire::AdapterSnapshotBuilder
