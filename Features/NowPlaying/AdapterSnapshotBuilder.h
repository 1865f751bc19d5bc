#pragma once

// Turns one adapter payload into the snapshot the program sees: texts
// trimmed, times in seconds, the play state as a rate, the players' shuffle
// and repeat codes as modes, the artwork, the favourite carried
// over while the track stays the same, and the application's own reading
// merged in while it matches the track.

#include "AdapterPayload.h"
#include "NowPlayingApplicationPlaybackState.h"
#include "NowPlayingSnapshot.h"

#include <optional>

namespace larkspire::AdapterSnapshotBuilder {

// None without a payload, for one that is not active, or for a result without visible metadata.
std::optional<NowPlayingSnapshot> makeSnapshot(const std::optional<AdapterPayload>& payload,
    const std::optional<NowPlayingSnapshot>& lastSnapshot, const NowPlayingApplicationPlaybackStates& states,
    double now);

} // namespace larkspire::AdapterSnapshotBuilder
