#pragma once

// One decoded sound played through the sound server, as a stream of its own
// on a ready context: once, or over and over until the stream goes. Its
// samples are handed to the server as it asks for them, and the stream tells
// `ended` once the server has played the last of a sound played once, and
// `failed` when the server ended the stream first: one of them, once, from
// within the server's news, so the stream is not dropped from them. Dropping
// the stream stops it. Every call returns at once: nothing here waits for
// the server. A stream that keeps its time tells how much of it the server
// has played, without asking the server.

#include "Platform/Linux/SoundModule/DecodedSoundCache.h"

#include <QByteArray>
#include <QString>

#include <pulse/context.h>
#include <pulse/stream.h>

#include <functional>
#include <memory>

namespace larkspire {

class PulseAudioSoundStream final {
public:
    struct Handlers {
        std::function<void()> ended;
        std::function<void()> failed;
    };
    struct Options {
        bool repeats = false;
        // Where in the sound the stream starts.
        qsizetype startFrame = 0;
        // What the server's policies know the stream as ("event" ...); none where empty.
        QByteArray role = "event";
        bool keepsTime = false;
    };

    // `name`: what the server shows for the stream (the file's name).
    PulseAudioSoundStream(pa_context* context, std::shared_ptr<const DecodedSound> sound, const Options& options,
        const QString& name, Handlers handlers);
    ~PulseAudioSoundStream();
    PulseAudioSoundStream(const PulseAudioSoundStream&) = delete;
    PulseAudioSoundStream& operator=(const PulseAudioSoundStream&) = delete;

    // False where the server's client could not make a stream of the sound's format.
    bool isMade() const { return stream_ != nullptr; }
    // Seconds of the stream the server has played, as last known; 0 without keepsTime.
    double playedSeconds() const;

private:
    void write(size_t bytes);
    void report(const std::function<void()>& handler);

    static void stateChanged(pa_stream* stream, void* self);
    // A dropped stream the server was still making: ended and let go of once it is made.
    static void endOnceMade(pa_stream* stream, void*);
    static void writable(pa_stream* stream, size_t bytes, void* self);
    static void drained(pa_stream* stream, int success, void* self);
    static void timingUpdated(pa_stream* stream, void* self);

    std::shared_ptr<const DecodedSound> sound_;
    bool repeats_;
    Handlers handlers_;
    pa_stream* stream_ = nullptr;
    qsizetype written_ = 0;
    bool isDraining_ = false;
    pa_operation* drain_ = nullptr;
    bool hasReported_ = false;
    mutable pa_usec_t played_ = 0;
};

} // namespace larkspire
