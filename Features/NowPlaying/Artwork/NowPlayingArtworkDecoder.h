#pragma once

// Decodes artwork a player handed over, on the CPU: the declared size is
// checked against a pixel limit before any pixel is decoded, so a small file
// that declares a huge image costs nothing. Reentrant: it runs on the artwork
// worker.

#include <QByteArray>
#include <QImage>

namespace larkspire {

class NowPlayingArtworkDecoder {
public:
    NowPlayingArtworkDecoder() = delete;

    static constexpr qint64 maximumPixels = qint64(4096) * 4096;

    // A null image for data that is no image, declares no size or too many pixels.
    static QImage decoded(const QByteArray& data);
};

} // namespace larkspire
