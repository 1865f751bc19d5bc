#pragma once

// Plays the sound theme's "audio-volume-change" after volume steps, through
// the sound server, as the desktop's own volume keys would: under the
// program's switch and the desktop's event-sounds preference, with Shift
// inverting the preference. Quick presses restart the sound instead of
// queueing it. Without the sound file, or while the system cannot play
// sounds, the steps stay silent. Main thread only.

#include "VolumeFeedbackSound.h"

#include <QString>

namespace larkspire {

class FeedbackSoundPreference;
class SoundFilePlayback;
class UserDefaults;

class VolumeFeedbackSoundPlayer final : public VolumeFeedbackSound {
public:
    VolumeFeedbackSoundPlayer(
        const UserDefaults& defaults, const FeedbackSoundPreference& preference, SoundFilePlayback& playback);

    // The first "sounds/freedesktop/stereo/audio-volume-change.oga" (or .ogg)
    // of the XDG data folders; empty when there is none.
    static QString findSoundFile();

    const QString& soundFile() const { return soundFile_; }
    bool isAvailable() const;
    bool shouldPlay(bool shiftHeld) const override;
    void play() override;

private:
    const UserDefaults& defaults_;
    const FeedbackSoundPreference& preference_;
    SoundFilePlayback& playback_;
    QString soundFile_;
};

} // namespace larkspire
