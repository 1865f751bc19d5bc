#pragma once

// The short sound after a volume step, and whether a step plays it.

namespace larkspire {

class VolumeFeedbackSound {
public:
    virtual ~VolumeFeedbackSound() = default;
    // Whether a volume step with Shift held or not plays the sound.
    virtual bool shouldPlay(bool shiftHeld) const = 0;
    // Plays it once, restarting it when it still plays.
    virtual void play() = 0;

protected:
    VolumeFeedbackSound() = default;
    VolumeFeedbackSound(const VolumeFeedbackSound&) = default;
    VolumeFeedbackSound& operator=(const VolumeFeedbackSound&) = default;
};

} // namespace larkspire
