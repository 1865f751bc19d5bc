#pragma once

// Plays sounds of the desktop's sound theme, named as the freedesktop sound
// naming has them ("complete", "bell"), through the sound server. A sound
// the theme lacks plays nothing, and so does every sound while the system
// cannot play sounds. Main thread only.

#include <QString>
#include <QStringList>

#include <map>

namespace larkspire {

class SoundFilePlayback;

class SoundThemePlayer {
public:
    explicit SoundThemePlayer(SoundFilePlayback& playback);

    // The first "sounds/freedesktop/stereo/<name>.oga" (or .ogg) of the XDG
    // data folders for the first of the names that has one; empty when none has.
    static QString findSoundFile(const QStringList& names);

    bool isAvailable() const;
    // Plays the first of `names` the theme has, once.
    void play(const QStringList& names);

private:
    SoundFilePlayback& playback_;
    // The file found for each list of names asked for, empty when the theme has none.
    std::map<QStringList, QString> files_;
};

} // namespace larkspire
