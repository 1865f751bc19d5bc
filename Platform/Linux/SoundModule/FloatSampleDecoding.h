#pragma once

// A sound file decoded by Qt Multimedia's audio decoder into 32-bit float
// samples, handed over buffer by buffer. The decoder and all its messages are
// handled in an event loop of the calling thread, a plain one included: the
// main thread takes no part, and no sound server either. Blocks while it
// decodes; the caller has checked that the file is a regular one and that
// Qt Multimedia's backend has what decoding needs (GStreamerSoundPlaybackSupport).

#include <QAudioFormat>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <functional>

namespace larkspire::FloatSampleDecoding {

// Interleaved samples of `frames` frames, in `format` (its rate and channels);
// false when no more are wanted, which ends the decoding as a whole one.
using Take = std::function<bool(const float* samples, qsizetype frames, const QAudioFormat& format)>;

// Why the file could not be decoded to its end; empty when it was.
// AudioPeakReader::cancelledError once `isCancelled` became true or `deadline` passed.
QString decode(const QString& file, const Take& take, const std::atomic<bool>& isCancelled,
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

} // namespace larkspire::FloatSampleDecoding
