#pragma once

// One audio file played with a position, for an audio message. Loading is
// asynchronous. A plain interface: the sound module that implements it
// shares no meta-objects with the program. Main thread only.
//
// Implementation: PulseAudioAudioFilePlayer, in the sound module
// (AudioMessagePlayback hands it out).

#include <QString>

#include <functional>

namespace larkspire {

class AudioFilePlayer {
public:
    virtual ~AudioFilePlayer() = default;

    // `onLoaded` is called once, later: whether the file can be played, and
    // why not when it cannot. `onFinished` whenever playback stops by itself:
    // at the end, or where the sound server went away.
    virtual void load(const QString& file, std::function<void(bool isPlayable, const QString& error)> onLoaded,
        std::function<void()> onFinished)
        = 0;
    // Seconds; 0 while unknown.
    virtual double duration() const = 0;
    virtual double position() const = 0;
    virtual void setPosition(double seconds) = 0;
    // False when playback could not start.
    virtual bool play() = 0;
    virtual void pause() = 0;
};

} // namespace larkspire
