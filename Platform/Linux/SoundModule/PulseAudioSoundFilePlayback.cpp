/*
 * Keeps one entry in sounds_ for each file asked for and takes it from requested, through decoded,
 * to streaming. start() makes the entry and asks the cache, takeDecoded() fills it in, and
 * startWaiting() makes the stream. startWaiting() runs both when a sound is decoded and when the
 * server becomes ready, so either may come first. A sound played once leaves the map when it ends
 * and is reported to the handler, while a repeating one can stay without a stream until it is
 * started again.
 */
#include "Platform/Linux/SoundModule/PulseAudioSoundFilePlayback.h"

#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"
#include "Platform/Linux/SoundServerModule/PulseAudioConnection.h"

#include "Foundation/MainThread.h"

namespace larkspire {

PulseAudioSoundFilePlayback::PulseAudioSoundFilePlayback() = default;

PulseAudioSoundFilePlayback::~PulseAudioSoundFilePlayback()
{
    // Set first, so that a check still running can end early when the queue is joined.
    isClosing_ = true;
    // The streams before the connection whose context they use.
    sounds_.clear();
}

bool PulseAudioSoundFilePlayback::canPlaySounds() const
{
    return support_.canPlaySounds();
}

void PulseAudioSoundFilePlayback::checkReadable(
    const QString& file, QObject* context, std::function<void(bool)> done) const
{
    if (!canPlaySounds()) {
        // Without the decoding elements the base class's check answers instead.
        SoundFilePlayback::checkReadable(file, context, std::move(done));
        return;
    }
    SoundFileDecodeCheck::check(file, context, std::move(done), checks_, isClosing_);
}

void PulseAudioSoundFilePlayback::play(const QString& file)
{
    start(file, false);
}

void PulseAudioSoundFilePlayback::playRepeating(const QString& file)
{
    start(file, true);
}

void PulseAudioSoundFilePlayback::stop()
{
    // Dropping the entries reports no end. News already posted for them finds no entry and does
    // nothing.
    sounds_.clear();
}

void PulseAudioSoundFilePlayback::setPlaybackEndedHandler(std::function<void(const QString& file)> handler)
{
    ended_ = std::move(handler);
}

void PulseAudioSoundFilePlayback::start(const QString& file, bool repeats)
{
    if (file.isEmpty() || !canPlaySounds()) {
        return;
    }
    if (!cache_) {
        cache_ = DecodedSoundCache::shared();
    }
    if (!connection_) {
        // Made on the first play and kept for later ones, so its ready handler also serves sounds
        // asked for while the server is away.
        connection_ = std::make_unique<PulseAudioConnection>(RetryBackoff(), PA_SUBSCRIPTION_MASK_NULL,
            QStringLiteral("the sounds"),
            PulseAudioConnection::Handlers {.ready = [this] { startWaiting(); },
                .lost = [this] { serverLost(); },
                .event = [](pa_subscription_event_type, uint32_t) {}});
        connection_->open();
    }
    // The same file starts over instead of being heard twice.
    sounds_[file] = Sound();
    // The fresh entry above has already destroyed any earlier stream of this file, and whether it
    // repeats is decided anew by the latest call.
    sounds_[file].repeats = repeats;
    cache_->request(file, &context_,
        [this, file](std::shared_ptr<const DecodedSound> decoded) { takeDecoded(file, std::move(decoded)); });
}

void PulseAudioSoundFilePlayback::takeDecoded(const QString& file, std::shared_ptr<const DecodedSound> decoded)
{
    const auto found = sounds_.find(file);
    // The entry may be gone after stop(). A file asked for twice before it was decoded gets two
    // answers, and the first one serves.
    if (found == sounds_.end() || found->second.isDecoded) {
        return;
    }
    found->second.isDecoded = true;
    found->second.decoded = std::move(decoded);
    // Counted from here, so the time spent decoding does not use up the allowance.
    found->second.startBy = QDeadlineTimer(startWithinMilliseconds);
    startWaiting();
}

void PulseAudioSoundFilePlayback::startWaiting()
{
    QStringList ended;
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Sound& sound = it->second;
        // A null result will not change by waiting, so such an entry is dropped even when it
        // repeats.
        const bool isUndecodable = sound.isDecoded && !sound.decoded;
        const bool isTooLate = !sound.repeats && sound.isDecoded && sound.startBy.hasExpired();
        const bool canStart = sound.isDecoded && sound.decoded && connection_->isReady();
        // Left alone are sounds already streaming and those still waiting for the decoder or the
        // server.
        if (sound.stream || (!canStart && !isTooLate && !isUndecodable)) {
            ++it;
            continue;
        }
        if (!canStart) {
            // A repeating sound dropped here is not reported as ended.
            if (!sound.repeats) {
                ended.append(it->first);
            }
            it = sounds_.erase(it);
            continue;
        }
        // Handled a turn later, away from the server's news, and only while the stream is its file's.
        const QString file = it->first;
        // Numbers tell apart two streams of the same file. If stream 4 is replaced by stream 5,
        // late news from 4 finds 5 in the entry and is ignored.
        const quint64 made = ++streamsMade_;
        const auto later = [this, file, made](void (PulseAudioSoundFilePlayback::*handle)(const QString&)) {
            return [this, file, made, handle] {
                // The main thread's turn, whichever thread made the playback (the module loads on one of its own).
                postToMainThread(&context_, [this, file, made, handle] {
                    const auto found = sounds_.find(file);
                    if (found != sounds_.end() && found->second.stream && found->second.streamNumber == made) {
                        (this->*handle)(file);
                    }
                });
            };
        };
        sound.streamNumber = made;
        sound.stream = std::make_unique<PulseAudioSoundStream>(connection_->context(), sound.decoded,
            PulseAudioSoundStream::Options {.repeats = sound.repeats}, file,
            PulseAudioSoundStream::Handlers {.ended = later(&PulseAudioSoundFilePlayback::streamEnded),
                .failed = later(&PulseAudioSoundFilePlayback::streamFailed)});
        // A stream that could not be made removes the entry at once, a repeating one included,
        // unlike a failure reported later through streamFailed().
        if (!sound.stream->isMade()) {
            sound.stream.reset();
            if (!sound.repeats) {
                ended.append(file);
            }
            it = sounds_.erase(it);
            continue;
        }
        ++it;
    }
    // Reported only after the loop, because the handler may call play() or stop(), which change
    // the map being walked.
    reportEnded(ended);
}

void PulseAudioSoundFilePlayback::serverLost()
{
    QStringList ended;
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        // Sounds without a stream had nothing on the lost server and go on waiting.
        if (!it->second.stream) {
            ++it;
        } else if (it->second.repeats) {
            // Made again on the server that comes back.
            it->second.stream.reset();
            ++it;
        } else {
            ended.append(it->first);
            it = sounds_.erase(it);
        }
    }
    reportEnded(ended);
}

void PulseAudioSoundFilePlayback::streamEnded(const QString& file)
{
    // Erased before the report, so a handler that plays the same file again does not have its new
    // entry removed.
    sounds_.erase(file);
    reportEnded({file});
}

void PulseAudioSoundFilePlayback::streamFailed(const QString& file)
{
    const auto found = sounds_.find(file);
    // A repeating sound keeps its entry and samples, so it can start again without being decoded
    // anew.
    if (found != sounds_.end() && found->second.repeats) {
        // Tried again when the server is next ready, not at once: what failed would fail again.
        found->second.stream.reset();
        return;
    }
    streamEnded(file);
}

void PulseAudioSoundFilePlayback::reportEnded(const QStringList& files) const
{
    for (const QString& file : files) {
        // The handler is optional, and sounds end without a report while none is set.
        if (ended_) {
            ended_(file);
        }
    }
}

} // namespace larkspire
