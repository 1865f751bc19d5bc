/*
 * Bounds the memory that decoding an image may take, by a process-wide cap and a check before
 * decoding.
 */
#include "Shared/Runtime/ImageDecodeLimits.h"

#include <QImageReader>

#include <mutex>

namespace larkspire {

void ImageDecodeLimits::applyProcessLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(processMegabytes); });
}

bool ImageDecodeLimits::declaresSizeWithin(QImageReader& reader, qint64 bytes)
{
    const QSize size = reader.size();
    // Multiplied in 64 bits: 30000 x 30000 x 4 is 3.6 billion, more than an int holds.
    return size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() * 4 <= bytes;
}

} // namespace larkspire
