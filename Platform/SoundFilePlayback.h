#pragma once

// Plays short sound files (the sound theme's notices) through the sound
// server. canPlaySounds() answers whether this system can play them at all;
// play() does nothing where it cannot. Main thread only.

#include <QObject>
#include <QString>

#include <functional>

namespace larkspire {

class SoundFilePlayback {
public:
    virtual ~SoundFilePlayback() = default;
    virtual bool canPlaySounds() const = 0;
    // Plays `file` from its start; the same file still playing starts over
    // instead of being heard twice.
    virtual void play(const QString& file) = 0;
    // Plays `file` from its start over and over until stop().
    virtual void playRepeating(const QString& file) { play(file); }
    // Stops every sound this playback plays.
    virtual void stop() { }
    // Called on the main thread with the file when a sound played once has
    // come to its end (not when it was stopped).
    virtual void setPlaybackEndedHandler(std::function<void(const QString& file)>) { }
    // Answers `done` on the thread of `context`, a turn later at the
    // earliest, whether `file` is a regular file this system decodes as
    // sound, asked of the decoder within a couple of seconds; no answer when
    // `context` is gone first. Nothing waits for it. A system that plays no
    // sounds reads none.
    virtual void checkReadable(const QString& /*file*/, QObject* context, std::function<void(bool)> done) const
    {
        QMetaObject::invokeMethod(context, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
    }

protected:
    SoundFilePlayback() = default;
    SoundFilePlayback(const SoundFilePlayback&) = default;
    SoundFilePlayback& operator=(const SoundFilePlayback&) = default;
};

} // namespace larkspire
