#pragma once

// Brings the application behind a playback source to the front.

#include "NowPlayingPlaybackSource.h"

namespace larkspire {

class PlaybackSourceOpening {
public:
    virtual ~PlaybackSourceOpening() = default;
    virtual void open(const NowPlayingPlaybackSource& source) = 0;

protected:
    PlaybackSourceOpening() = default;
    PlaybackSourceOpening(const PlaybackSourceOpening&) = default;
    PlaybackSourceOpening& operator=(const PlaybackSourceOpening&) = default;
};

} // namespace larkspire
