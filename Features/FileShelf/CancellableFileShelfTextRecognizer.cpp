/*
 * Decodes an image file, passes it to recognition_ and joins the lines found into one text.
 * recognizeText() works on the calling thread while cancel() may come from another; they share
 * just the atomic flag, and since nothing clears it, a cancelled object stays of no further use.
 */
#include "Features/FileShelf/CancellableFileShelfTextRecognizer.h"

#include "Shared/Runtime/ImageDecodeLimits.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace larkspire {

CancellableFileShelfTextRecognizer::CancellableFileShelfTextRecognizer(const ImageTextRecognition& recognition)
    : recognition_(recognition)
{
}

void CancellableFileShelfTextRecognizer::cancel()
{
    isCancelled_.store(true);
}

void CancellableFileShelfTextRecognizer::orderForReading(QList<RecognizedTextLine>& lines, int imageHeight)
{
    const double tolerance = lineTolerance * imageHeight;
    std::stable_sort(lines.begin(), lines.end(), [tolerance](const RecognizedTextLine& a, const RecognizedTextLine& b) {
        const double dy = a.box.toRectF().center().y() - b.box.toRectF().center().y();
        if (std::abs(dy) > tolerance) {
            return dy < 0; // higher on the image first
        }
        return a.box.left() < b.box.left();
    });
}

CancellableFileShelfTextRecognizer::Outcome CancellableFileShelfTextRecognizer::recognizeText(const QString& path)
{
    if (isCancelled_.load()) {
        return {{}, Failure::cancelled};
    }
    QImageReader reader(path);
    // The declared size is checked before any pixels are decoded, so an oversized image costs no
    // memory for them; it ends as a null image and so as unreadableImage.
    const QImage image
        = ImageDecodeLimits::declaresSizeWithin(reader, imageAllocationLimitBytes) ? reader.read() : QImage();
    // Asked before the null check, so that a cancelled reading is reported as cancelled even when
    // its image could not be decoded.
    if (isCancelled_.load()) {
        return {{}, Failure::cancelled};
    }
    if (image.isNull()) {
        return {{}, Failure::unreadableImage};
    }
    ImageTextRecognition::Result result = recognition_.recognize(image, isCancelled_);
    if (isCancelled_.load() || result.failure == ImageTextRecognition::Failure::cancelled) {
        return {{}, Failure::cancelled};
    }
    if (result.failure == ImageTextRecognition::Failure::unavailable) {
        return {{}, Failure::unavailable};
    }
    // Reached with any failure but the two above; a result without lines is no failure and gives
    // an empty string with `failure` unset.
    if (result.failure) {
        return {{}, Failure::unreadableImage};
    }
    orderForReading(result.lines, image.height());
    QStringList texts;
    texts.reserve(result.lines.size());
    for (const RecognizedTextLine& line : std::as_const(result.lines)) {
        texts.append(line.text);
    }
    return {texts.join(QLatin1Char('\n')), std::nullopt};
}

} // namespace larkspire
