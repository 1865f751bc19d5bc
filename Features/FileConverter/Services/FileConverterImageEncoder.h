#pragma once

// Writes the first image of a file (the first frame of an animation, page 1 of a PDF) in another image format,
// upright: an EXIF orientation of 2 to 8 is applied to the pixels and no metadata is carried over. PNG, JPEG,
// BMP, WEBP and TIFF are written by Qt's image writers, HEIC and AVIF by libheif, GIF by giflib and PDF by
// QPdfWriter. Touches no shared state: runs on any thread.

#include "Features/FileConverter/Services/FileConverterConversionOptions.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QSet>
#include <QString>

#include <optional>

namespace larkspire {

struct FileConverterImageEncoding {
    QString typeIdentifier;
    // The lossy compression quality, 0.1 to 1.0; none for the lossless formats.
    std::optional<double> lossyQuality;

    bool operator==(const FileConverterImageEncoding&) const = default;
};

class FileConverterImageEncoder {
public:
    FileConverterImageEncoder() = delete;

    // Decoded images above this size are refused as unreadable (Qt's own limit is 128 MB).
    static constexpr int allocationLimitMegabytes = 1024;

    // The type identifiers this computer can write ("public.png", …), asked once per process.
    static const QSet<QString>& writableTypeIdentifiers();

    // The encoding of an image format; code 3 for any other format.
    static FileConverterImageEncoding encoding(
        FileConverterOutputFormat format, const FileConverterConversionOptions& options);

    // Reads `sourcePath` and writes `outputPath`. Throws FileConverterError (codes 4, 5, 6).
    static void encodeImage(
        const QString& sourcePath, const QString& outputPath, const FileConverterImageEncoding& encoding);
};

} // namespace larkspire
