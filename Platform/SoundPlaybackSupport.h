#pragma once

// Whether this system can play a sound file through Qt Multimedia. Asked
// before any media object is made: where the media backend lacks what it
// needs, making one can crash the program, so a player that hears "no" makes
// none and stays silent.

namespace larkspire {

class SoundPlaybackSupport {
public:
    virtual ~SoundPlaybackSupport() = default;
    virtual bool canPlaySounds() const = 0;

protected:
    SoundPlaybackSupport() = default;
    SoundPlaybackSupport(const SoundPlaybackSupport&) = default;
    SoundPlaybackSupport& operator=(const SoundPlaybackSupport&) = default;
};

} // namespace larkspire
