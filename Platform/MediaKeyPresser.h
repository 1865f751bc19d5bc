#pragma once

// Presses a media key of the keyboard as if typed, for players that the
// program cannot reach otherwise.

namespace larkspire {

class MediaKeyPresser {
public:
    enum class Key { playPause, nextTrack, previousTrack };

    virtual ~MediaKeyPresser() = default;
    // False when nothing was sent.
    virtual bool press(Key key) = 0;

protected:
    MediaKeyPresser() = default;
    MediaKeyPresser(const MediaKeyPresser&) = default;
    MediaKeyPresser& operator=(const MediaKeyPresser&) = default;
};

} // namespace larkspire
