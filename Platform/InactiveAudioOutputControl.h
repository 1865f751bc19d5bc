#pragma once

// No sound server: there is no output, and writes change nothing.

#include "Platform/AudioOutputControl.h"

namespace larkspire {

class InactiveAudioOutputControl final : public AudioOutputControl {
    Q_OBJECT
public:
    using AudioOutputControl::AudioOutputControl;

    State state() const override { return {}; }
    void setVolume(double) override { }
    void setMuted(bool) override { }
};

} // namespace larkspire
