#pragma once

// A waveform's peaks from Qt Multimedia's audio decoder, asked for 32-bit
// float samples, after GStreamer was found to have what decoding needs. The
// decoder runs in an event loop of the calling thread.

#include "Platform/AudioPeakReader.h"

namespace larkspire {

class QtMultimediaAudioPeakReader final : public AudioPeakReader {
public:
    AudioPeaks read(const QString& file, const std::atomic<bool>& isCancelled) override;
};

} // namespace larkspire
