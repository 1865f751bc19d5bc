#pragma once

// The decoded thumbnails of history rows, by fingerprint, so that a row that
// is rebuilt (on every hover and selection change) does not decode again.
// Bytes that do not decode are not kept and are tried again next time. The
// cache holds at most `capacityBytes` of pixels; the least recently used go first.

#include "Core/Data/ClipboardHistoryRecord.h"

#include <QCache>
#include <QImage>

namespace larkspire {

class ClipboardHistoryImageCache {
public:
    static constexpr qsizetype capacityBytes = 32 * 1024 * 1024;

    // The process's one cache (main thread only).
    static ClipboardHistoryImageCache& shared();

    // A null image when the record has no thumbnail or it does not decode.
    QImage image(const ClipboardHistoryRecord& record);

private:
    QCache<QString, QImage> images_ {capacityBytes};
};

} // namespace larkspire
