#pragma once

// The playback commands the views send to the playing application.

#include "NowPlayingRepeatMode.h"

namespace larkspire {

struct NowPlayingCommand {
    enum class Kind {
        seek,
        setShuffle,
        setRepeatMode,
        setFavorite,
        play,
        pause,
        togglePlayPause,
        nextTrack,
        previousTrack
    };

    Kind kind = Kind::play;
    // seek: the target position in seconds.
    double seconds = 0;
    // setShuffle, setFavorite: on or off.
    bool flag = false;
    NowPlayingRepeatMode repeatMode = NowPlayingRepeatMode::off;

    static NowPlayingCommand seek(double seconds) { return {Kind::seek, seconds, false, NowPlayingRepeatMode::off}; }
    static NowPlayingCommand setShuffle(bool on) { return {Kind::setShuffle, 0, on, NowPlayingRepeatMode::off}; }
    static NowPlayingCommand setRepeatMode(NowPlayingRepeatMode mode) { return {Kind::setRepeatMode, 0, false, mode}; }
    static NowPlayingCommand setFavorite(bool on) { return {Kind::setFavorite, 0, on, NowPlayingRepeatMode::off}; }
    static NowPlayingCommand of(Kind kind) { return {kind, 0, false, NowPlayingRepeatMode::off}; }

    bool operator==(const NowPlayingCommand&) const = default;
};

} // namespace larkspire
