#pragma once

// Plays and stops the local timer's alert.

#include "Core/Settings/TimerSound.h"

namespace larkspire {

class TimerSoundPlaying {
public:
    virtual ~TimerSoundPlaying() = default;
    // A sound of the player plays now.
    virtual bool isPlaying() const = 0;
    // Stops whatever plays; then, when enabled, plays `sound` once or, with
    // `loop`, until stopped.
    virtual void play(TimerSound sound, bool isSoundEnabled, bool loop) = 0;
    virtual void stop() = 0;

protected:
    TimerSoundPlaying() = default;
    TimerSoundPlaying(const TimerSoundPlaying&) = default;
    TimerSoundPlaying& operator=(const TimerSoundPlaying&) = default;
};

} // namespace larkspire
