#pragma once

// The tray as it is kept in the user defaults between launches: the data
// value under "settings.live.tray.persistedItems", compact UTF-8 JSON, one
// object per item in tray order ("id", "path", "removalPolicy", and
// "bookmarkData" and "metadata" where the item has them). Reading is strict:
// one object that lacks a required key, names an unknown policy or status,
// holds a value of another JSON type or a bookmark that is no Base64 (or
// longer than a bookmark can be) makes the whole list unreadable.

#include "FileTrayItem.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace larkspire {

struct FileTrayStoredItem {
    QUuid id;
    QString path;
    FileTrayRemovalPolicy removalPolicy = FileTrayRemovalPolicy::trashMovedOriginal;
    std::optional<QByteArray> bookmarkData;
    std::optional<FileShelfMetadata> metadata;

    bool operator==(const FileTrayStoredItem&) const = default;

    static FileTrayStoredItem from(const FileTrayItem& item);
};

class FileTrayStoredList {
public:
    FileTrayStoredList() = delete;

    static QString defaultsKey() { return QStringLiteral("settings.live.tray.persistedItems"); }
    // The largest stored value read; a larger one is unreadable.
    static constexpr qsizetype maximumStoredSize = 64 * 1024 * 1024;

    static QByteArray encode(const QList<FileTrayStoredItem>& items);
    // None when the bytes are no readable list.
    static std::optional<QList<FileTrayStoredItem>> decode(const QByteArray& bytes);
};

} // namespace larkspire
