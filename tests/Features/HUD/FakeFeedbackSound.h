#pragma once

// A feedback sound that counts its plays; it plays for unshifted steps.

#include "Features/HUD/VolumeFeedbackSound.h"

namespace larkspire::testing {

class FakeFeedbackSound final : public VolumeFeedbackSound {
public:
    int plays = 0;

    bool shouldPlay(bool shiftHeld) const override { return !shiftHeld; }
    void play() override { ++plays; }
};

} // namespace larkspire::testing
