#pragma once

// An audio message's file played through the sound server's PulseAudio
// interface. Loading decodes the file's samples (its first `longestSeconds`)
// once, off the main thread; playing makes a stream of its own from the
// position on, and pausing or seeking drops it and keeps the position, which
// while it plays is what the server has played. Nothing here waits for the
// server or the decoder: the server is reached through the main loop's
// non-blocking client, so a server that is gone, stopped where it is or
// coming back never holds the main thread.
//
// When the server goes while the message plays, playback stops where it was
// (reported as its end) and plays on from there once asked again. A play
// asked for while no server is ready starts when one is, within
// `startWithinMilliseconds`, or stops. Where GStreamer lacks what decoding
// needs, loading reports the file unplayable. Main thread only.

#include "Platform/AudioFilePlayer.h"
#include "Platform/Linux/SoundModule/DecodedSoundCache.h"
#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"
#include "Platform/Linux/SoundModule/PulseAudioSoundStream.h"

#include "Foundation/SerialQueue.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

namespace larkspire {

class PulseAudioConnection;

class PulseAudioAudioFilePlayer final : public AudioFilePlayer {
public:
    static constexpr int longestSeconds = 10 * 60;
    static constexpr int startWithinMilliseconds = 2000;

    PulseAudioAudioFilePlayer();
    ~PulseAudioAudioFilePlayer() override;

    void load(const QString& file, std::function<void(bool isPlayable, const QString& error)> onLoaded,
        std::function<void()> onFinished) override;
    double duration() const override;
    double position() const override;
    void setPosition(double seconds) override;
    bool play() override;
    void pause() override;

    // Whether a stream of the message is on its way to or on the server.
    bool isStreaming() const { return stream_ != nullptr; }

private:
    void takeDecoded(std::shared_ptr<const DecodedSound> sound);
    void startStream();
    // Keeps the position reached and drops the stream.
    void dropStream();
    void serverReady();
    void serverLost();
    void streamEnded();
    void stopPlaying();

    QString file_;
    GStreamerSoundPlaybackSupport support_;
    std::function<void(bool, const QString&)> onLoaded_;
    std::function<void()> onFinished_;
    std::shared_ptr<const DecodedSound> sound_;
    // The position while no stream plays.
    double position_ = 0;
    // Where the stream playing now started.
    double streamStart_ = 0;
    std::unique_ptr<PulseAudioSoundStream> stream_;
    quint64 streamsMade_ = 0;
    // A play waiting for the server.
    bool wantsToPlay_ = false;
    QTimer startDeadline_;
    std::unique_ptr<PulseAudioConnection> connection_;
    // Receives the decoded samples and the streams' news; none arrives once the player is gone.
    QObject context_;
    std::atomic<bool> isClosing_ {false};
    // Last: joined, after `isClosing_` cancels the decoding, before the rest goes.
    SerialQueue decoding_ {QStringLiteral("com.larkspire.messages-audio.decoding")};
};

} // namespace larkspire
