#pragma once

// The image codecs of the system's libraries: HEIC and AVIF by libheif (with
// the encoders it was built with), GIF written by giflib, PDF pages by Poppler.

#include "Platform/ImageCodecs.h"

namespace larkspire {

class LibraryImageCodecs final : public ImageCodecs {
public:
    // Initialises libheif for the rest of the process.
    LibraryImageCodecs();

    bool canWrite(Format format) const override;
    std::optional<QImage> readFirstImage(const QString& path, qint64 maxDecodedBytes) const override;
    WriteResult write(
        const QImage& image, const QString& path, Format format, std::optional<int> quality) const override;
};

} // namespace larkspire
