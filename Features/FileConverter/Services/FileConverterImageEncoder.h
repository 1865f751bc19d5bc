#pragma once

// Writes the first image of a file (the first frame of an animation, page 1 of a PDF) in another image format,
// upright: an EXIF orientation of 2 to 8 is applied to the pixels and no metadata is carried over. PNG, JPEG,
// BMP, WEBP and TIFF are written by Qt's image writers and PDF by QPdfWriter; HEIC, AVIF and GIF, and PDF and
// HEIF sources, go to the image codecs, which load their libraries on first use. Runs on any thread.

#include "Features/FileConverter/Services/FileConverterConversionOptions.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <mutex>
#include <optional>

namespace larkspire {

class ImageCodecs;

struct FileConverterImageEncoding {
    QString typeIdentifier;
    // The lossy compression quality, 0.1 to 1.0; none for the lossless formats.
    std::optional<double> lossyQuality;

    bool operator==(const FileConverterImageEncoding&) const = default;
};

class FileConverterImageEncoder {
public:
    explicit FileConverterImageEncoder(const ImageCodecs& codecs);

    // Decoded images above this size are refused as unreadable (Qt's own limit is 128 MB).
    static constexpr int allocationLimitMegabytes = 1024;

    // The type identifiers this computer can write ("public.png", …), asked once.
    const QSet<QString>& writableTypeIdentifiers() const;

    // The encoding of an image format; code 3 for any other format.
    static FileConverterImageEncoding encoding(
        FileConverterOutputFormat format, const FileConverterConversionOptions& options);

    // Reads `sourcePath` and writes `outputPath`. Throws FileConverterError (codes 4, 5, 6).
    void encodeImage(
        const QString& sourcePath, const QString& outputPath, const FileConverterImageEncoding& encoding) const;

private:
    QImage readFirstImage(const QString& path) const;

    const ImageCodecs& codecs_;
    mutable std::once_flag asking_;
    mutable QSet<QString> writable_;
};

} // namespace larkspire
