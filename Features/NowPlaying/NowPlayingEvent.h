#pragma once

// What the now-playing view model tells the notch: a session began or ended,
// or playback started or paused within it.

namespace larkspire {

struct NowPlayingEvent {
    enum class Kind { playbackStateChanged, started, stopped };

    Kind kind = Kind::started;
    // playbackStateChanged: whether it plays now.
    bool isPlaying = false;

    static NowPlayingEvent started() { return {Kind::started, false}; }
    static NowPlayingEvent stopped() { return {Kind::stopped, false}; }
    static NowPlayingEvent playbackStateChanged(bool playing) { return {Kind::playbackStateChanged, playing}; }

    bool operator==(const NowPlayingEvent&) const = default;
};

} // namespace larkspire
