/*
 * Looks a record's thumbnail up by fingerprint and decodes it only on a miss.
 */
#include "ClipboardHistoryImageCache.h"

#include "ClipboardImageReader.h"

namespace larkspire {

ClipboardHistoryImageCache& ClipboardHistoryImageCache::shared()
{
    static ClipboardHistoryImageCache cache;
    return cache;
}

QImage ClipboardHistoryImageCache::image(const ClipboardHistoryRecord& record)
{
    if (const QImage* cached = images_.object(record.fingerprint)) {
        return *cached;
    }
    if (!record.thumbnailData) {
        return {};
    }
    const QImage decoded
        = ClipboardImageReader::decoded(*record.thumbnailData, ClipboardImageReader::thumbnailDimension);
    if (!decoded.isNull()) {
        // The cache owns the new image and may drop it at once if it costs too much, so the local
        // copy is what gets returned.
        images_.insert(record.fingerprint, new QImage(decoded), std::max<qsizetype>(decoded.sizeInBytes(), 1));
    }
    return decoded;
}

} // namespace larkspire
