#pragma once

// The image tests every capture passes, the preview the notch draws, and the
// decoding of capture files and clipboard data. Decoding never allocates more
// than a picture of the whole desktop would need (4 bytes a pixel, at least
// Qt's own 128 MB): a file whose header claims more is refused before its
// pixels are read.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace larkspire {

class ScreenshotImages {
public:
    static constexpr int minimumMeaningfulPixelSize = 24;
    static constexpr int previewPixelSize = 900;

    // Not null and at least 2 by 2 pixels.
    static bool isValidPreviewImage(const QImage& image);
    // At least `minimumPixelSize` on each side and not (nearly) transparent all
    // over, judged on a 16 by 16 sample whatever the size.
    static bool isMeaningfulImage(const QImage& image, int minimumPixelSize = minimumMeaningfulPixelSize);
    // Scaled down (never up) to at most `maxPixelSize` on its longer side, sides
    // rounded; null for a picture below 2 pixels on a side.
    static QImage previewImage(const QImage& image, int maxPixelSize = previewPixelSize);

    static QImage read(const QString& path);
    static QImage decode(const QByteArray& data, const QByteArray& format = {});
    // The decoding limit in bytes, from the screens' joint size now.
    static qint64 allocationLimitBytes();
};

} // namespace larkspire
