#include "Core/Data/ClipboardHistoryRecord.h"

#include <QFileInfo>

namespace larkspire {

bool ClipboardHistoryRecord::isReplayable() const
{
    switch (kind) {
    case ClipboardContentKind::text:
    case ClipboardContentKind::url:
        return text.has_value();
    case ClipboardContentKind::image:
        return keptImageURL && QFileInfo::exists(keptImageURL->toLocalFile());
    case ClipboardContentKind::file:
        return fileURL.has_value();
    }
    return false;
}

} // namespace larkspire
