/*
 * Checks in order of cost: empty data, then the size in the header, then the pixels. The first two
 * checks return a null image before read() is reached.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkDecoder.h"

#include "Features/NowPlaying/NowPlayingLog.h"

#include <QBuffer>
#include <QImageReader>

namespace larkspire {

QImage NowPlayingArtworkDecoder::decoded(const QByteArray& data)
{
    if (data.isEmpty()) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The pixel limit below, read from the header, is this reader's own allocation limit.
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        qCInfo(lcNowPlaying) << "Artwork that declares no size is not shown";
        return {};
    }
    // The product is taken in 64 bits because two large int sides could overflow. 4096 x 4096
    // still passes; 4097 x 4096 does not.
    if (qint64(size.width()) * qint64(size.height()) > maximumPixels) {
        qCWarning(lcNowPlaying) << "Artwork that declares" << size.width() << "x" << size.height()
                                << "pixels is over the limit of" << maximumPixels << "and is not shown";
        return {};
    }
    // Must be set before read(). Artwork stored turned by 90 degrees comes out with width and
    // height swapped against `size`.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        qCInfo(lcNowPlaying) << "Artwork that does not decode is not shown:" << reader.errorString();
    }
    return image;
}

} // namespace larkspire
