#pragma once

// Plays the sound theme's "audio-volume-change" after volume steps, through
// the sound server, as the desktop's own volume keys would: under the
// program's switch and the desktop's event-sounds preference, with Shift
// inverting the preference. Quick presses restart the sound instead of
// queueing it. Without the sound file, or while the system cannot play
// sounds, the steps stay silent and no media object is made. Main thread only.

#include "VolumeFeedbackSound.h"

#include <QString>

#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace larkspire {

class FeedbackSoundPreference;
class SoundPlaybackSupport;
class UserDefaults;

class VolumeFeedbackSoundPlayer final : public VolumeFeedbackSound {
public:
    VolumeFeedbackSoundPlayer(
        const UserDefaults& defaults, const FeedbackSoundPreference& preference, const SoundPlaybackSupport& playback);
    ~VolumeFeedbackSoundPlayer() override;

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
    const SoundPlaybackSupport& playback_;
    QString soundFile_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

} // namespace larkspire
