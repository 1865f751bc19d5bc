#include "Platform/Linux/SoundModule/QtMultimediaAudioPeakReader.h"

#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

constexpr int peakReaderCancelPollMilliseconds = 20;
constexpr int peakReaderFallbackRate = 48000;

// Gathers decoded samples into blocks of whole frames, whatever size the decoder's buffers have.
class PeakBlocks {
public:
    explicit PeakBlocks(QList<float>& peaks) : peaks_(peaks) { }

    void add(const float* samples, qsizetype frames, int channels)
    {
        for (qsizetype frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                peak_ = std::max(peak_, std::abs(samples[frame * channels + channel]));
            }
            if (++framesInBlock_ == AudioPeakReader::blockFrames) {
                finishBlock();
            }
        }
    }

    void finishBlock()
    {
        if (framesInBlock_ > 0) {
            peaks_.append(peak_);
        }
        framesInBlock_ = 0;
        peak_ = 0.0F;
    }

private:
    QList<float>& peaks_;
    int framesInBlock_ = 0;
    float peak_ = 0.0F;
};

// One decoding of `file` into `blocks`. True, with `format` set to the file's
// own in float, when the decoder gave another sample format and nothing was read.
bool decodeFloatPeaks(
    const QString& file, QAudioFormat& format, PeakBlocks& blocks, QString& error, const std::atomic<bool>& isCancelled)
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
            loop.quit();
            return;
        }
        blocks.add(buffer.constData<float>(), buffer.frameCount(), buffer.format().channelCount());
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        error = decoder.errorString();
        loop.quit();
    });
    QTimer cancelPoll;
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (isCancelled.load()) {
            error = QString::fromLatin1(AudioPeakReader::cancelledError);
            loop.quit();
        }
    });
    cancelPoll.start(peakReaderCancelPollMilliseconds);
    decoder.start();
    loop.exec();
    decoder.stop();
    return needsFloatFormat;
}

} // namespace

AudioPeaks QtMultimediaAudioPeakReader::read(const QString& file, const std::atomic<bool>& isCancelled)
{
    AudioPeaks result;
    if (!QFileInfo(file).isFile()) {
        result.error = QStringLiteral("No such file: ") + file;
        return result;
    }
    // An empty file holds no frames; GStreamer would wait on it for its type.
    if (QFileInfo(file).size() == 0) {
        return result;
    }
    if (!GStreamerSoundPlaybackSupport().canPlaySounds()) {
        result.error
            = QStringLiteral("GStreamer lacks ") + GStreamerSoundPlaybackSupport::missingElements().join(u", ");
        return result;
    }
    // The file's own rate and channels are known from its first buffer: asked
    // for with float samples, a new decoder reads it from the beginning.
    QAudioFormat format;
    PeakBlocks blocks(result.peaks);
    const bool needsFloatFormat = decodeFloatPeaks(file, format, blocks, result.error, isCancelled);
    if (needsFloatFormat && result.error.isEmpty()) {
        decodeFloatPeaks(file, format, blocks, result.error, isCancelled);
    } else if (!result.error.isEmpty() && result.error != QLatin1String(cancelledError) && result.peaks.isEmpty()) {
        // Qt's decoder cannot hand out some decoders' own layout (AAC's planar
        // float): such a file is asked for at a common rate and channel count.
        result.error.clear();
        format.setSampleFormat(QAudioFormat::Float);
        format.setSampleRate(peakReaderFallbackRate);
        format.setChannelCount(2);
        decodeFloatPeaks(file, format, blocks, result.error, isCancelled);
    }
    blocks.finishBlock();
    if (!result.error.isEmpty()) {
        result.peaks.clear();
    }
    return result;
}

} // namespace larkspire
