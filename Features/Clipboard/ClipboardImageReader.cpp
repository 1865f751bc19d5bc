/*
 * Checks copied image bytes, then decodes them at a bounded size and packs the result into a
 * reference. reference applies the byte limit, then reads the declared size, then decodes a
 * thumbnail, so the cheap refusals come before the costly step. decoded repeats the size check
 * itself, which lets it be called on its own, and png turns an image back into bytes.
 */
#include "ClipboardImageReader.h"

#include "Foundation/Logging.h"

#include <QBuffer>
#include <QImageReader>

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardImage, "larkspire.feature.clipboard")

namespace {

// The size the data declares; invalid when it declares none, or too many pixels.
QSize declaredSize(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asks the format handler for the size without decoding the pixels.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1) {
        return {};
    }
    // Multiplied as 64-bit numbers, because 65536 x 65536 would overflow a 32-bit int and could
    // slip under the limit. An image of 8000 x 5000, exactly 40,000,000 pixels, still passes.
    if (qint64(size.width()) * qint64(size.height()) > ClipboardImageReader::maximumPixels) {
        qCWarning(lcClipboardImage) << "Skipping a copied image that declares" << size.width() << "x" << size.height()
                                    << "pixels, over the limit of" << ClipboardImageReader::maximumPixels;
        return {};
    }
    return size;
}

} // namespace

QImage ClipboardImageReader::decoded(const QByteArray& data, int maxDimension)
{
    const QSize size = declaredSize(data);
    if (!size.isValid()) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Shrinks but never enlarges: at a limit of 256, 4000 x 3000 becomes 256 x 192, while 100 x 80
    // stays as it is. The size is set for the stored orientation, before the automatic transform.
    if (std::max(size.width(), size.height()) > maxDimension) {
        reader.setScaledSize(size.scaled(maxDimension, maxDimension, Qt::KeepAspectRatio));
    }
    return reader.read();
}

std::optional<QByteArray> ClipboardImageReader::png(const QImage& image)
{
    // A null image gives no bytes, so a failed decode can be passed straight in.
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<ClipboardImageReference> ClipboardImageReader::reference(const QByteArray& data)
{
    if (data.size() > maximumDataBytes) {
        qCWarning(lcClipboardImage) << "Skipping a copied image of" << data.size() << "bytes, over the limit of"
                                    << maximumDataBytes;
        return std::nullopt;
    }
    const QSize size = declaredSize(data);
    if (!size.isValid()) {
        return std::nullopt;
    }
    const QImage thumbnail = decoded(data, thumbnailDimension);
    if (thumbnail.isNull()) {
        qCWarning(lcClipboardImage) << "Skipping a copied image that does not decode";
        return std::nullopt;
    }
    ClipboardImageReference reference;
    reference.thumbnailData = png(thumbnail);
    reference.originalImageData = data;
    // The declared size of the original, not that of the thumbnail, which is scaled down.
    reference.pixelWidth = size.width();
    reference.pixelHeight = size.height();
    return reference;
}

} // namespace larkspire
