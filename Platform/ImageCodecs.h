#pragma once

// The image formats Qt has no codec for on this system: HEIC and AVIF (read
// and written), GIF (written; Qt reads it) and page 1 of a PDF (read).
// Reading and writing block the calling thread. Thread-safe.
//
// Implementations: OnDemandImageCodecs (Linux: libheif, giflib and Poppler,
// from a module loaded on first use) and InactiveImageCodecs (none of them).

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace larkspire {

class ImageCodecs {
public:
    // The formats written here rather than by Qt.
    enum class Format {
        heic,
        avif,
        gif,
    };

    enum class WriteResult {
        written,
        // No encoder for the format, or the file could not be created.
        cannotCreate,
        // The encoder refused the image or writing it failed.
        cannotEncode,
    };

    virtual ~ImageCodecs() = default;

    // Whether the pixels of an image of `size`, 4 bytes each, take at most `maxDecodedBytes`.
    static bool fitsDecodedBytes(QSize size, qint64 maxDecodedBytes)
    {
        return size.isValid() && qint64(size.width()) * size.height() * 4 <= maxDecodedBytes;
    }

    // Whether this computer writes `format`.
    virtual bool canWrite(Format format) const = 0;

    // The first image of a PDF (page 1 at 150 dots per inch), HEIC or AVIF
    // file, upright. None when the file is none of these, so another reader
    // may try it; a null image when it is one that does not decode, or whose
    // pixels (4 bytes each) would take more than `maxDecodedBytes`.
    virtual std::optional<QImage> readFirstImage(const QString& path, qint64 maxDecodedBytes) const = 0;

    // Writes `image` as `path`; `quality` (0 to 100) applies to HEIC and AVIF.
    virtual WriteResult write(const QImage& image, const QString& path, Format format, std::optional<int> quality) const
        = 0;

protected:
    ImageCodecs() = default;
    ImageCodecs(const ImageCodecs&) = default;
    ImageCodecs& operator=(const ImageCodecs&) = default;
};

} // namespace larkspire
