#pragma once

// Reads a copied PNG or TIFF without trusting its header: the data is held to
// 50 MiB and the declared pixel count to a limit before anything is decoded,
// so a small file that declares a huge image is refused, not decoded.

#include "Core/Data/ClipboardPayload.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace larkspire {

class ClipboardImageReader {
public:
    static constexpr qsizetype maximumDataBytes = 52428800;
    static constexpr qint64 maximumPixels = 40'000'000;
    static constexpr int thumbnailDimension = 256;

    // None (and logged) when the data is too long, declares too many pixels or does not decode.
    static std::optional<ClipboardImageReference> reference(const QByteArray& data);
    // The image scaled so that its longer side is at most `maxDimension`; a null image when it cannot be read.
    static QImage decoded(const QByteArray& data, int maxDimension);
    static std::optional<QByteArray> png(const QImage& image);
};

} // namespace larkspire
