#pragma once

// Plays the battery sounds from the desktop's sound theme through the sound
// server (Qt Multimedia): the low-battery sound is the theme's "battery-low",
// else its "dialog-warning"; the full-battery sound is its "complete". A sound
// the theme lacks plays nothing, and so does every sound while the system
// cannot play sounds: then the player makes no media object. Main thread only.

#include "BatterySound.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace larkspire {

class SoundPlaybackSupport;

class BatterySoundPlayer final : public BatterySound {
public:
    explicit BatterySoundPlayer(const SoundPlaybackSupport& playback);
    ~BatterySoundPlayer() override;

    // The theme's names tried for a sound, in order.
    static QStringList themeNames(Name name);
    // The first "sounds/freedesktop/stereo/<name>.oga" (or .ogg) of the XDG
    // data folders for the first of the names that has one; empty when none has.
    static QString findSoundFile(const QStringList& names);

    bool isAvailable() const;
    void play(Name name) override;

private:
    struct Player {
        std::unique_ptr<QAudioOutput> output;
        std::unique_ptr<QMediaPlayer> player;
    };

    const SoundPlaybackSupport& playback_;
    std::map<Name, Player> players_;
};

} // namespace larkspire
