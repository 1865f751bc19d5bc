#pragma once

// HEIC and AVIF files by libheif: the primary image read with its rotation
// and mirroring applied, one image written with the encoder libheif has for
// the compression.

#include "Platform/ImageCodecs.h"

#include <QByteArray>

namespace larkspire {

class HeifImages {
public:
    HeifImages() = delete;

    enum class Compression {
        hevc,
        av1,
    };

    // The leading bytes `isHeif` needs.
    static constexpr qint64 headerBytes = 64;

    // Once, before any other call.
    static void initialise();

    static bool canWrite(Compression compression);
    static bool isHeif(const QByteArray& leadingBytes);
    // Null when the file does not decode or would take more than `maxDecodedBytes`.
    static QImage read(const QString& path, qint64 maxDecodedBytes);
    static ImageCodecs::WriteResult write(
        const QImage& image, const QString& path, Compression compression, std::optional<int> quality);
};

} // namespace larkspire
