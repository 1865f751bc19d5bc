/*
 * Reduces a sound file to a list of peaks, one for each block of AudioPeakReader::blockFrames
 * frames. read() first rules out files it cannot decode, then has FloatSampleDecoding pass each
 * decoded buffer to PeakBlocks, which appends straight to the result's list. The last, shorter
 * block is closed by hand after decoding, and an error empties the list.
 */
#include "Platform/Linux/SoundModule/QtMultimediaAudioPeakReader.h"

#include "Platform/Linux/SoundModule/FloatSampleDecoding.h"
#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"
#include "Platform/Linux/SoundModule/OpenedSoundFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

// Gathers decoded samples into blocks of whole frames, whatever size the decoder's buffers have.
class PeakBlocks {
public:
    explicit PeakBlocks(QList<float>& peaks) : peaks_(peaks) { }

    // Samples are interleaved: in stereo, channel 1 of frame 3 is samples[7]. All channels share
    // one peak, the largest magnitude, so -0.8 and 0.5 give 0.8. An unfinished block carries over
    // to the next call.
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

    // Does nothing to the list when no frame has come since the last block, so a sound that ends
    // on a block's edge gets no extra zero peak.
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

} // namespace

AudioPeaks QtMultimediaAudioPeakReader::read(const QString& file, const std::atomic<bool>& isCancelled)
{
    AudioPeaks result;
    if (!QFileInfo(file).isFile()) {
        result.error = QStringLiteral("No such file: ") + file;
        return result;
    }
    // An empty file holds no frames; GStreamer would wait on it for its type.
    const std::optional<OpenedSoundFile> opened = OpenedSoundFile::open(file);
    // Returned with neither peaks nor an error, unlike a missing file.
    if (!opened) {
        return result;
    }
    if (!GStreamerSoundPlaybackSupport().canPlaySounds()) {
        result.error
            = QStringLiteral("GStreamer lacks ") + GStreamerSoundPlaybackSupport::missingElements().join(u", ");
        return result;
    }
    PeakBlocks blocks(result.peaks);
    result.error = FloatSampleDecoding::decode(
        opened->decoderPath(),
        [&blocks](const float* samples, qsizetype frames, const QAudioFormat& format) {
            blocks.add(samples, frames, format.channelCount());
            // True asks for the next buffer, as the whole file is wanted.
            return true;
        },
        isCancelled);
    blocks.finishBlock();
    // Peaks gathered before a failure are dropped, so a partial waveform is not taken for a whole
    // one.
    if (!result.error.isEmpty()) {
        result.peaks.clear();
    }
    return result;
}

} // namespace larkspire
