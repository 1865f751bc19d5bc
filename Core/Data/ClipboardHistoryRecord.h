#pragma once

// One clipboard history row as it leaves the store.

#include "Core/Data/ClipboardContentKind.h"
#include "Core/Data/ClipboardSourceApplication.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace larkspire {

struct ClipboardHistoryRecord {
    QString fingerprint;
    ClipboardContentKind kind = ClipboardContentKind::text;
    std::optional<QString> text;
    // The file the user copied; none for an image.
    std::optional<QUrl> fileURL;
    // An image's own copy, kept in the program's data folder: the entry is
    // pasted back from it, and its private path is never shown, searched or
    // put on the clipboard.
    std::optional<QUrl> keptImageURL;
    std::optional<QByteArray> thumbnailData;
    std::optional<ClipboardSourceApplication> sourceApplication;
    QDateTime capturedAt;
    bool pinned = false;

    bool operator==(const ClipboardHistoryRecord&) const = default;

    // Whether the entry can still be put back on the clipboard.
    bool isReplayable() const;
};

} // namespace larkspire
