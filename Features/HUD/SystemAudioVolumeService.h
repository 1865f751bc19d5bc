#pragma once

// The volume keys' arithmetic over the sound server's default output: sets
// and toggles, with the silence threshold that mutes, and reports the result
// as a HUD level. Stamps the time of every write, so that the change observer
// can tell the program's own changes from other programs'. A volume above
// 100 % (which the server allows) is never raised further, and a step up from
// there leaves it where it is. Main thread only.

#include "Platform/AudioOutputControl.h"

#include <QString>

#include <optional>

namespace larkspire {

class Scheduler;

class SystemAudioVolumeService {
public:
    // A volume at or below it counts as silence.
    static constexpr double muteThreshold = 0.001;

    SystemAudioVolumeService(AudioOutputControl& output, const Scheduler& clock);

    // The loudest channel of the default output (1.0 is 100 %); 0 without an output.
    double currentVolume() const;
    bool isMuted() const;
    // The output's name; absent without an output.
    std::optional<QString> currentDeviceName() const;

    // Sets the volume (within 0...1, or up to the current volume when that is
    // above 1), muting at silence and unmuting above it; returns the new level.
    int setVolume(double volume);
    int toggleMute();

    // 0 while muted, else the volume as a percentage (rounded, halves away from zero) of at most 100.
    int currentLevel() const;
    // The monotonic time of the program's last write; minus infinity before any.
    double lastProgrammaticChangeAt() const { return lastProgrammaticChangeAt_; }

private:
    void stamp();

    AudioOutputControl& output_;
    const Scheduler& clock_;
    double lastProgrammaticChangeAt_;
};

} // namespace larkspire
