/*
 * Plays 16-bit samples through a PulseAudio stream, driven by the server's callbacks. The
 * constructor sets the callbacks before connecting; each request for bytes then goes through
 * writable() to write(), which feeds the samples from written_ on and, at their end, wraps round
 * or starts a drain. The drain's answer or a failed state reaches the owner through report(). The
 * callbacks hold a bare pointer to the object, so the destructor detaches them before it lets go
 * of the stream.
 */
#include "Platform/Linux/SoundModule/PulseAudioSoundStream.h"

#include "Foundation/Logging.h"

#include <QFileInfo>

#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/timeval.h>

#include <algorithm>

namespace larkspire {

LARKSPIRE_LOGGER(lcSoundStream, "larkspire.platform.audio")

PulseAudioSoundStream::PulseAudioSoundStream(pa_context* context, std::shared_ptr<const DecodedSound> sound,
    const Options& options, const QString& name, Handlers handlers)
    : sound_(std::move(sound)), repeats_(options.repeats), handlers_(std::move(handlers))
{
    const qsizetype frameBytes = qsizetype(sound_->channels) * qsizetype(sizeof(qint16));
    // A start past the end is clamped to the end: a sound played once then drains at its first
    // request, a repeating one wraps to 0. Stereo frames take 4 bytes, so frame 100 starts at byte
    // 400.
    written_ = std::clamp<qsizetype>(options.startFrame * frameBytes, 0, sound_->samples.size());
    const pa_sample_spec spec {PA_SAMPLE_S16NE, uint32_t(sound_->rate), uint8_t(sound_->channels)};
    pa_proplist* properties = pa_proplist_new();
    if (!options.role.isEmpty()) {
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, options.role.constData());
    }
    stream_ = pa_stream_new_with_proplist(
        context, QFileInfo(name).fileName().toUtf8().constData(), &spec, nullptr, properties);
    pa_proplist_free(properties);
    if (stream_ == nullptr) {
        qCWarning(lcSoundStream).noquote() << "no stream for a sound:" << pa_strerror(pa_context_errno(context));
        // The failed handler is not called for a stream that could not be made: the owner learns
        // it from isMade().
        hasReported_ = true;
        return;
    }
    pa_stream_set_state_callback(stream_, &stateChanged, this);
    pa_stream_set_write_callback(stream_, &writable, this);
    auto flags = PA_STREAM_NOFLAGS;
    if (options.keepsTime) {
        pa_stream_set_latency_update_callback(stream_, &timingUpdated, this);
        flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    }
    // A refusal here comes as the stream's failed state.
    pa_stream_connect_playback(stream_, nullptr, nullptr, flags, nullptr, nullptr);
}

PulseAudioSoundStream::~PulseAudioSoundStream()
{
    // A drain still under way would otherwise call drained() with a pointer to the destroyed
    // object.
    if (drain_ != nullptr) {
        pa_operation_cancel(drain_);
        pa_operation_unref(drain_);
    }
    if (stream_ == nullptr) {
        return;
    }
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_latency_update_callback(stream_, nullptr, nullptr);
    if (pa_stream_get_state(stream_) == PA_STREAM_CREATING) {
        // The server is still making it and cannot be told to end it yet: it is ended once made.
        pa_stream_set_state_callback(stream_, &endOnceMade, nullptr);
        // The stream's reference is left for endOnceMade() to release.
        return;
    }
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
        pa_stream_disconnect(stream_);
    }
    pa_stream_unref(stream_);
}

// Gets no user data, as the object is already gone. Ready leads to a disconnect, and the
// terminated state that follows calls this again to drop the reference.
void PulseAudioSoundStream::endOnceMade(pa_stream* stream, void*)
{
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        pa_stream_disconnect(stream);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
        break;
    default:
        break;
    }
}

// Where no new time can be read, as after the stream has ended, the last one stays. 1500000
// microseconds give 1.5.
double PulseAudioSoundStream::playedSeconds() const
{
    pa_usec_t now = 0;
    // Interpolated from the last timing the server sent; no question to the server.
    if (stream_ != nullptr && pa_stream_get_state(stream_) == PA_STREAM_READY
        && pa_stream_get_time(stream_, &now) == 0) {
        played_ = now;
    }
    return double(played_) / double(PA_USEC_PER_SEC);
}

// Called for its side effect: played_ is kept fresh even if nobody asks before the stream ends.
void PulseAudioSoundStream::timingUpdated(pa_stream*, void* self)
{
    static_cast<PulseAudioSoundStream*>(self)->playedSeconds();
}

void PulseAudioSoundStream::report(const std::function<void()>& handler)
{
    if (!hasReported_) {
        // Set before the call, so news that arrives from within the handler is not reported again.
        hasReported_ = true;
        handler();
    }
}

// Goes round a repeating sound to fill the request: with 1000 bytes of samples, written_ at 900
// and 300 asked for, it writes 100, wraps, writes 200 and leaves written_ at 200.
void PulseAudioSoundStream::write(size_t bytes)
{
    const QByteArray& samples = sound_->samples;
    while (bytes > 0 && !isDraining_) {
        if (written_ == samples.size()) {
            if (!repeats_) {
                isDraining_ = true;
                drain_ = pa_stream_drain(stream_, &drained, this);
                return;
            }
            written_ = 0;
        }
        const auto count = std::min<qsizetype>(qsizetype(bytes), samples.size() - written_);
        // Without a free callback PulseAudio copies the bytes. A refused write leaves written_
        // where it was.
        if (pa_stream_write(stream_, samples.constData() + written_, size_t(count), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            return;
        }
        written_ += count;
        bytes -= size_t(count);
    }
}

void PulseAudioSoundStream::stateChanged(pa_stream* stream, void* self)
{
    auto& sound = *static_cast<PulseAudioSoundStream*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        sound.report(sound.handlers_.failed);
    }
}

void PulseAudioSoundStream::writable(pa_stream*, size_t bytes, void* self)
{
    static_cast<PulseAudioSoundStream*>(self)->write(bytes);
}

void PulseAudioSoundStream::drained(pa_stream*, int success, void* self)
{
    auto& sound = *static_cast<PulseAudioSoundStream*>(self);
    sound.report(success != 0 ? sound.handlers_.ended : sound.handlers_.failed);
}

} // namespace larkspire
