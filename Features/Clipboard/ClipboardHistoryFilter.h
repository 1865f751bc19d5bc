#pragma once

// Which history entries the panel lists, and the query match over them.

#include "Core/Data/ClipboardHistoryRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

enum class ClipboardHistoryFilter { all, pinned, text, links, images, files };

class ClipboardHistoryFilters {
public:
    static QList<ClipboardHistoryFilter> allCases();
    static QString rawValue(ClipboardHistoryFilter filter);
    static std::optional<ClipboardHistoryFilter> fromRawValue(const QString& raw);

    static bool admits(ClipboardHistoryFilter filter, const ClipboardHistoryRecord& record);
    // The records the filter admits whose searchable texts (text, file name,
    // source name) hold every whitespace-separated term of `query`, ignoring
    // case and accents; in the order given.
    static QList<ClipboardHistoryRecord> filtered(
        const QList<ClipboardHistoryRecord>& records, const QString& query, ClipboardHistoryFilter filter);
};

} // namespace larkspire
