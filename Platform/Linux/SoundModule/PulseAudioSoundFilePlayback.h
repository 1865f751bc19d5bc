#pragma once

// Sound files played through the sound server's PulseAudio interface, each
// play a stream of its own made from the file's samples, decoded once off the
// main thread (DecodedSoundCache). Nothing here waits: the server is reached
// through the main loop's non-blocking client, so a server that is gone,
// stopped where it is or coming back never holds the main thread. A file
// plays once or, from playRepeating(), until stopped.
//
// When the server goes, the streams on it go with it: a sound played once
// counts as ended, a repeating one starts again from its beginning once the
// server is back. A sound played once that cannot start within
// `startWithinMilliseconds` of being decoded (no server then) is not played
// late, and counts as ended. Where GStreamer lacks the elements decoding
// needs, nothing plays. Main thread only.

#include "Platform/Linux/SoundModule/DecodedSoundCache.h"
#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"
#include "Platform/Linux/SoundModule/PulseAudioSoundStream.h"
#include "Platform/SoundFilePlayback.h"

#include "Foundation/SerialQueue.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <map>
#include <memory>

namespace larkspire {

class PulseAudioConnection;

class PulseAudioSoundFilePlayback final : public SoundFilePlayback {
public:
    static constexpr int startWithinMilliseconds = 2000;

    PulseAudioSoundFilePlayback();
    ~PulseAudioSoundFilePlayback() override;

    bool canPlaySounds() const override;
    void play(const QString& file) override;
    void playRepeating(const QString& file) override;
    void stop() override;
    void setPlaybackEndedHandler(std::function<void(const QString& file)> handler) override;
    // Decoded by SoundFileDecodeCheck, off the main thread.
    void checkReadable(const QString& file, QObject* context, std::function<void(bool)> done) const override;

    // The sounds playing or on their way to the server.
    std::size_t soundCount() const { return sounds_.size(); }
    // Whether the sound server's connection was made (on the first play).
    bool hasConnection() const { return connection_ != nullptr; }

private:
    struct Sound {
        bool repeats = false;
        // Set once decoded.
        QDeadlineTimer startBy;
        bool isDecoded = false;
        std::shared_ptr<const DecodedSound> decoded;
        std::unique_ptr<PulseAudioSoundStream> stream;
        // Which of the streams made so far `stream` is.
        quint64 streamNumber = 0;
    };

    void start(const QString& file, bool repeats);
    void takeDecoded(const QString& file, std::shared_ptr<const DecodedSound> decoded);
    // Starts what waits and can start now; drops, as ended, what may no longer.
    void startWaiting();
    void serverLost();
    void streamEnded(const QString& file);
    void streamFailed(const QString& file);
    void reportEnded(const QStringList& files) const;

    GStreamerSoundPlaybackSupport support_;
    std::function<void(const QString& file)> ended_;
    std::map<QString, Sound> sounds_;
    quint64 streamsMade_ = 0;
    // Receives the decoded sounds; none arrives once the playback is gone.
    QObject context_;
    std::shared_ptr<DecodedSoundCache> cache_;
    std::unique_ptr<PulseAudioConnection> connection_;
    std::atomic<bool> isClosing_ {false};
    // Last: joined, after `isClosing_` ends what it checks, before the rest goes.
    mutable SerialQueue checks_ {QStringLiteral("com.larkspire.sound.checks")};
};

} // namespace larkspire
