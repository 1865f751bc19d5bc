#include "Platform/Linux/SoundModule/FloatSampleDecoding.h"

#include "Platform/AudioPeakReader.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace larkspire::FloatSampleDecoding {

namespace {

constexpr int cancelPollMilliseconds = 20;
constexpr int fallbackRate = 48000;

// One decoding of `file`. True, with `format` set to the file's own in float,
// when the decoder gave another sample format and nothing was taken.
bool decodeOnce(const QString& file, QAudioFormat& format, const Take& take, QString& error,
    const std::atomic<bool>& isCancelled, const QDeadlineTimer& deadline)
{
    // The loop comes first: it gives a plain thread its event dispatcher, whose
    // GLib context becomes the thread's own. The decoder's pipeline hands its
    // messages to the context that is the thread's when it is made; made
    // before, they would go to the main thread's, and be handled there while
    // this thread frees the decoder.
    QEventLoop loop;
    QAudioDecoder decoder;
    decoder.setAudioFormat(format);
    decoder.setSource(QUrl::fromLocalFile(file));
    bool needsFloatFormat = false;
    // FFmpeg's decoder reports a file it cannot open inside start(), before the
    // loop runs, where a quit alone would be lost.
    bool isOver = false;
    const auto end = [&] {
        isOver = true;
        loop.quit();
    };
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        if (needsFloatFormat || !buffer.isValid()) {
            return;
        }
        if (buffer.format().sampleFormat() != QAudioFormat::Float) {
            needsFloatFormat = !format.isValid();
            if (!needsFloatFormat) {
                error = QStringLiteral("The decoder gave no float samples");
            }
            format.setSampleFormat(QAudioFormat::Float);
            format.setSampleRate(buffer.format().sampleRate());
            format.setChannelCount(buffer.format().channelCount());
            end();
            return;
        }
        if (!take(buffer.constData<float>(), buffer.frameCount(), buffer.format())) {
            end();
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, end);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        error = decoder.errorString();
        end();
    });
    QTimer cancelPoll;
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (isCancelled.load() || deadline.hasExpired()) {
            error = QString::fromLatin1(AudioPeakReader::cancelledError);
            end();
        }
    });
    cancelPoll.start(cancelPollMilliseconds);
    decoder.start();
    if (!isOver) {
        loop.exec();
    }
    decoder.stop();
    return needsFloatFormat;
}

} // namespace

QString decode(const QString& file, const Take& take, const std::atomic<bool>& isCancelled, QDeadlineTimer deadline)
{
    bool hasTaken = false;
    const Take counted = [&](const float* samples, qsizetype frames, const QAudioFormat& format) {
        hasTaken = true;
        return take(samples, frames, format);
    };
    // The file's own rate and channels are known from its first buffer: asked
    // for with float samples, a new decoder reads it from the beginning.
    QAudioFormat format;
    QString error;
    const bool needsFloatFormat = decodeOnce(file, format, counted, error, isCancelled, deadline);
    if (needsFloatFormat && error.isEmpty()) {
        decodeOnce(file, format, counted, error, isCancelled, deadline);
    } else if (!error.isEmpty() && error != QLatin1String(AudioPeakReader::cancelledError) && !hasTaken) {
        // Qt's decoder cannot hand out some decoders' own layout (AAC's planar
        // float): such a file is asked for at a common rate and channel count.
        error.clear();
        format.setSampleFormat(QAudioFormat::Float);
        format.setSampleRate(fallbackRate);
        format.setChannelCount(2);
        decodeOnce(file, format, counted, error, isCancelled, deadline);
    }
    return error;
}

} // namespace larkspire::FloatSampleDecoding
