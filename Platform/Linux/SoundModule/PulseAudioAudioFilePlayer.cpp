/*
 * Plays one decoded file through streams that are made and thrown away as playback starts, pauses
 * and seeks. load() decodes on the queue and takeDecoded() stores the samples, without which
 * play() refuses. play() then makes a stream at once, or leaves wantsToPlay_ set for serverReady()
 * to act on. While stream_ exists the position comes from it, otherwise from position_, so
 * dropStream() has to carry the value over.
 */
#include "Platform/Linux/SoundModule/PulseAudioAudioFilePlayer.h"

#include "Platform/Linux/SoundServerModule/PulseAudioConnection.h"

#include "Foundation/MainThread.h"

#include <algorithm>

namespace larkspire {

PulseAudioAudioFilePlayer::PulseAudioAudioFilePlayer()
{
    startDeadline_.setSingleShot(true);
    startDeadline_.setInterval(startWithinMilliseconds);
    QObject::connect(&startDeadline_, &QTimer::timeout, &context_, [this] {
        if (wantsToPlay_) {
            stopPlaying();
        }
    });
}

PulseAudioAudioFilePlayer::~PulseAudioAudioFilePlayer()
{
    // Set before the members go, because the queue's destructor joins a decoding that ends early
    // only when it sees this flag.
    isClosing_ = true;
    // The stream before the connection whose context it uses.
    stream_.reset();
}

void PulseAudioAudioFilePlayer::load(const QString& file,
    std::function<void(bool isPlayable, const QString& error)> onLoaded, std::function<void()> onFinished)
{
    file_ = file;
    onLoaded_ = std::move(onLoaded);
    onFinished_ = std::move(onFinished);
    if (!support_.canPlaySounds()) {
        const QString missing = GStreamerSoundPlaybackSupport::missingElements().join(u", ");
        // Posted rather than called, so onLoaded_ does not run inside load().
        postToMainThread(
            &context_, [this, missing] { onLoaded_(false, QStringLiteral("GStreamer lacks ") + missing); });
        return;
    }
    decoding_.async([this, file] {
        std::shared_ptr<const DecodedSound> sound = DecodedSoundCache::decode(file, isClosing_, longestSeconds);
        // A null sound is passed on too, and takeDecoded() turns it into the error.
        postToMainThread(&context_, [this, sound = std::move(sound)] { takeDecoded(sound); });
    });
}

void PulseAudioAudioFilePlayer::takeDecoded(std::shared_ptr<const DecodedSound> sound)
{
    if (!sound) {
        onLoaded_(false, QStringLiteral("The file holds no sound this system decodes"));
        return;
    }
    sound_ = std::move(sound);
    onLoaded_(true, QString());
}

double PulseAudioAudioFilePlayer::duration() const
{
    if (!sound_) {
        return 0;
    }
    // A frame holds one sample for each channel. In stereo that is 4 bytes, so 1,764,000 bytes are
    // 441,000 frames, or 10 seconds at 44,100 Hz.
    const qsizetype frames = sound_->samples.size() / (qsizetype(sound_->channels) * qsizetype(sizeof(qint16)));
    return double(frames) / double(sound_->rate);
}

double PulseAudioAudioFilePlayer::position() const
{
    if (!stream_) {
        return position_;
    }
    // Capped so that the position never passes the end of the samples.
    return std::min(streamStart_ + stream_->playedSeconds(), duration());
}

void PulseAudioAudioFilePlayer::setPosition(double seconds)
{
    if (!sound_) {
        return;
    }
    // A stream's start is fixed when it is made, so seeking while playing means a new stream.
    // While paused only the position changes.
    const bool wasStreaming = stream_ != nullptr;
    stream_.reset();
    position_ = std::clamp(seconds, 0.0, duration());
    if (wasStreaming) {
        startStream();
    }
}

bool PulseAudioAudioFilePlayer::play()
{
    if (!sound_) {
        return false;
    }
    if (stream_) {
        return true;
    }
    if (!connection_) {
        connection_ = std::make_unique<PulseAudioConnection>(RetryBackoff(), PA_SUBSCRIPTION_MASK_NULL,
            QStringLiteral("audio messages"),
            PulseAudioConnection::Handlers {.ready = [this] { serverReady(); },
                .lost = [this] { serverLost(); },
                .event = [](pa_subscription_event_type, uint32_t) {}});
        connection_->open();
    }
    if (connection_->isReady()) {
        startStream();
        return stream_ != nullptr;
    }
    connection_->retryNow();
    wantsToPlay_ = true;
    startDeadline_.start();
    // True here means only that the play is waiting. If no server is ready in time, the deadline
    // calls stopPlaying(), which reports the end through onFinished_.
    return true;
}

void PulseAudioAudioFilePlayer::pause()
{
    // Also withdraws a play still waiting for the server, which has no stream to drop.
    wantsToPlay_ = false;
    startDeadline_.stop();
    dropStream();
}

void PulseAudioAudioFilePlayer::startStream()
{
    wantsToPlay_ = false;
    startDeadline_.stop();
    // News already posted by an earlier stream carries a lower number and is ignored once another
    // has been made.
    const quint64 made = ++streamsMade_;
    // Handled a turn later, away from the server's news, and only while the stream is the one playing.
    const auto later = [this, made](void (PulseAudioAudioFilePlayer::*handle)()) {
        return [this, made, handle] {
            postToMainThread(&context_, [this, made, handle] {
                if (stream_ && streamsMade_ == made) {
                    (this->*handle)();
                }
            });
        };
    };
    streamStart_ = position_;
    // For example, position 2.5 at 48,000 Hz starts at frame 120,000.
    const auto startFrame = qsizetype(position_ * double(sound_->rate));
    stream_ = std::make_unique<PulseAudioSoundStream>(connection_->context(), sound_,
        PulseAudioSoundStream::Options {.startFrame = startFrame, .role = {}, .keepsTime = true}, file_,
        PulseAudioSoundStream::Handlers {.ended = later(&PulseAudioAudioFilePlayer::streamEnded),
            .failed = later(&PulseAudioAudioFilePlayer::stopPlaying)});
    if (!stream_->isMade()) {
        stream_.reset();
    }
}

void PulseAudioAudioFilePlayer::dropStream()
{
    if (stream_) {
        // Read before the reset, since position() falls back to the old position_ once the stream
        // is gone.
        position_ = position();
        stream_.reset();
    }
}

void PulseAudioAudioFilePlayer::serverReady()
{
    if (wantsToPlay_) {
        startStream();
        if (!stream_) {
            stopPlaying();
        }
    }
}

void PulseAudioAudioFilePlayer::serverLost()
{
    // A play still waiting has no stream and is left to its deadline.
    if (stream_) {
        stopPlaying();
    }
}

void PulseAudioAudioFilePlayer::streamEnded()
{
    stream_.reset();
    // Set to the full length, not the last position the stream told, before onFinished_ runs and
    // may ask for it.
    position_ = duration();
    onFinished_();
}

void PulseAudioAudioFilePlayer::stopPlaying()
{
    pause();
    onFinished_();
}

} // namespace larkspire
