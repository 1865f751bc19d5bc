#pragma once

// The one player of the timer's alert sounds, through the sound server: a
// sound's own file where the system has it, else the sound theme's sound it
// falls back to (TimerSounds). A one-shot sound is forgotten when it has
// played to its end; a newer one is left alone. While the system cannot play
// sounds nothing plays. Main thread only.

#include "TimerSoundPlaying.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class SoundFilePlayback;

class TimerSoundPlayer final : public QObject, public TimerSoundPlaying {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one timer sound player is handed to the timer views")
public:
    // `root` is where the system's own sound files are looked for.
    explicit TimerSoundPlayer(
        SoundFilePlayback& playback, QString root = QStringLiteral("/"), QObject* parent = nullptr);
    ~TimerSoundPlayer() override;

    bool isPlaying() const override { return !playing_.isEmpty(); }
    void play(TimerSound sound, bool isSoundEnabled, bool loop) override;
    Q_INVOKABLE void stop() override;

    // The file a sound plays; empty when neither it nor its fallback exists.
    QString fileFor(TimerSound sound) const;

private:
    SoundFilePlayback& playback_;
    QString root_;
    // The file now playing; empty when none.
    QString playing_;
    bool isLooping_ = false;
};

} // namespace larkspire
