#pragma once

// The one-line title of a history row: a text's non-blank lines, trimmed and
// joined by " ⏎ "; else the file's name; else the fallback for an image or
// any other entry.

#include "Core/Data/ClipboardHistoryRecord.h"

namespace larkspire {

class ClipboardHistoryRowTitle {
public:
    // Empty for a text that holds nothing but white space.
    static QString title(
        const ClipboardHistoryRecord& record, const QString& imageFallback, const QString& itemFallback);
};

} // namespace larkspire
