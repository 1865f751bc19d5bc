#pragma once

// A default output the test sets; writes show at once and announce the change
// as the sound server's events would.

#include "Platform/AudioOutputControl.h"

namespace larkspire::testing {

class FakeAudioOutputControl final : public AudioOutputControl {
public:
    State current {.hasOutput = true, .volume = 0.5, .isMuted = false, .name = QStringLiteral("Speakers")};
    int volumeWrites = 0;

    State state() const override { return current; }
    void setVolume(double volume) override
    {
        ++volumeWrites;
        current.volume = volume;
        Q_EMIT levelChanged();
    }
    void setMuted(bool muted) override
    {
        current.isMuted = muted;
        Q_EMIT levelChanged();
    }

    // Another program's change.
    void changeFromOutside(double volume, bool muted = false)
    {
        current.volume = volume;
        current.isMuted = muted;
        Q_EMIT levelChanged();
    }
    void switchOutput(const QString& name, double volume)
    {
        current = {.hasOutput = true, .volume = volume, .isMuted = false, .name = name};
        Q_EMIT defaultOutputChanged();
    }
};

} // namespace larkspire::testing
