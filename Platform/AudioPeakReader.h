#pragma once

// Reads an audio file once, decoded to 32-bit float, block by block, and
// keeps one number per block: its largest absolute sample over all channels.
// Blocks while decoding: never called on the main thread.
//
// Implementation: QtMultimediaAudioPeakReader, in the sound module
// (AudioMessagePlayback hands it out).

#include <QList>
#include <QString>

#include <atomic>

namespace larkspire {

struct AudioPeaks {
    QList<float> peaks;
    // Why the file could not be read to its end; empty when it was.
    QString error;
};

class AudioPeakReader {
public:
    static constexpr int blockFrames = 4096;
    // The error of a read given up because `isCancelled` became true.
    static constexpr const char* cancelledError = "cancelled";

    virtual ~AudioPeakReader() = default;

    virtual AudioPeaks read(const QString& file, const std::atomic<bool>& isCancelled) = 0;
};

} // namespace larkspire
