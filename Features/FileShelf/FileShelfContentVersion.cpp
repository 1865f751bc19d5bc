/*
 * Takes a file's size, modification time and identity from one stat() call and compares such
 * readings. of() makes the reading; one matches() lets a value unknown on either side pass, while
 * the other demands each value the metadata holds, so an empty version matches any version but no
 * metadata with a size or date.
 */
#include "Features/FileShelf/FileShelfContentVersion.h"

#include "Features/FileTray/FileTrayItem.h"
#include "Foundation/UtcZone.h"

#include <QFile>

#include <sys/stat.h>

namespace larkspire {

FileShelfContentVersion FileShelfContentVersion::of(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    // Nanoseconds are cut to whole milliseconds: 12 s and 345678900 ns give 12345.
    const qint64 modifiedMilliseconds
        = qint64(status.st_mtim.tv_sec) * 1000 + qint64(status.st_mtim.tv_nsec) / 1'000'000;
    return {.byteCount = qint64(status.st_size),
        .modifiedAt = QDateTime::fromMSecsSinceEpoch(modifiedMilliseconds, utcZone()),
        .fileResourceIdentifier = QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino))};
}

bool FileShelfContentVersion::matches(const FileShelfContentVersion& other) const
{
    if (byteCount && other.byteCount && *byteCount != *other.byteCount) {
        return false;
    }
    if (modifiedAt && other.modifiedAt && *modifiedAt != *other.modifiedAt) {
        return false;
    }
    if (!fileResourceIdentifier || !other.fileResourceIdentifier) {
        return true;
    }
    return *fileResourceIdentifier == *other.fileResourceIdentifier;
}

bool FileShelfContentVersion::matches(const FileShelfMetadata& metadata) const
{
    if (metadata.byteCount && byteCount != metadata.byteCount) {
        return false;
    }
    if (metadata.modifiedAt && modifiedAt != metadata.modifiedAt) {
        return false;
    }
    return true;
}

} // namespace larkspire
