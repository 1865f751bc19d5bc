#pragma once

// The fingerprint of a file's content at one moment: its size, its
// modification time and the identity of the file object at the path
// ("device:inode"), each absent when the file system does not report it.
// Read afresh from the file system every time, never from a cache.

#include <QDateTime>
#include <QString>

#include <optional>

namespace larkspire {

struct FileShelfMetadata;

struct FileShelfContentVersion {
    std::optional<qint64> byteCount;
    std::optional<QDateTime> modifiedAt;
    std::optional<QString> fileResourceIdentifier;

    bool operator==(const FileShelfContentVersion&) const = default;

    // Every field absent when the file cannot be read.
    static FileShelfContentVersion of(const QString& path);

    // Nothing known on both sides differs; without an identifier on either side the identity is not compared.
    bool matches(const FileShelfContentVersion& other) const;
    // The metadata's size and date, where it has them, still describe this version.
    bool matches(const FileShelfMetadata& metadata) const;
};

} // namespace larkspire
