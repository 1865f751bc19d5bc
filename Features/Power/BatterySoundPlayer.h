#pragma once

// Plays the battery sounds from the desktop's sound theme through the sound
// server: the low-battery sound is the theme's "battery-low", else its
// "dialog-warning"; the full-battery sound is its "complete". A sound the
// theme lacks plays nothing, and so does every sound while the system cannot
// play sounds. Main thread only.

#include "BatterySound.h"

#include <QString>
#include <QStringList>

#include <map>

namespace larkspire {

class SoundFilePlayback;

class BatterySoundPlayer final : public BatterySound {
public:
    explicit BatterySoundPlayer(SoundFilePlayback& playback);

    // The theme's names tried for a sound, in order.
    static QStringList themeNames(Name name);
    // The first "sounds/freedesktop/stereo/<name>.oga" (or .ogg) of the XDG
    // data folders for the first of the names that has one; empty when none has.
    static QString findSoundFile(const QStringList& names);

    bool isAvailable() const;
    void play(Name name) override;

private:
    SoundFilePlayback& playback_;
    // The file found for each sound asked for, empty when the theme has none.
    std::map<Name, QString> files_;
};

} // namespace larkspire
