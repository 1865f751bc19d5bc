#pragma once

// A waveform's peaks from Qt Multimedia's audio decoder, asked for 32-bit
// float samples, after GStreamer was found to have what decoding needs. The
// decoder and all its messages are handled in an event loop of the calling
// thread, a plain one included: the main thread takes no part.

#include "Platform/AudioPeakReader.h"

namespace larkspire {

class QtMultimediaAudioPeakReader final : public AudioPeakReader {
public:
    AudioPeaks read(const QString& file, const std::atomic<bool>& isCancelled) override;
};

} // namespace larkspire
