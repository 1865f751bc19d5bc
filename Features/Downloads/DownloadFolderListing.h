#pragma once

// One look at the direct entries of the watched folders, judged by lstat (a
// link is neither file nor folder): a partial download (a regular file with a
// partial-download name, or a folder so named, whose size is the sum of the
// regular files below it, found without following links) or an ordinary
// regular file modified within the last 10 s. Each comes with its progress
// from the file's attribute, or for ".crdownload" files from the browser's
// history. A folder that cannot be listed gives nothing. A look may be
// limited to a few named entries (those a folder watch reported, and those
// already followed), which saves the path lookup of every other entry.

#include "ChromiumDownloadMetadataReader.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace larkspire {

// The file itself, whatever its name: a rename keeps it.
struct DownloadFileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const DownloadFileIdentity&) const = default;
};

struct ObservedDownloadFile {
    QString path;
    DownloadFileIdentity identity;
    QString displayName;
    QString directoryName;
    qint64 byteCount = 0;
    // Milliseconds since the epoch.
    std::optional<qint64> modifiedAt;
    bool isTemporaryFile = false;
    std::optional<double> authoritativeProgress;
    std::optional<qint64> authoritativeTotalBytes;
};

class DownloadFolderListing {
public:
    static constexpr qint64 recentModificationMs = 10'000;

    DownloadFolderListing(const QStringList& watchedFolders, const ChromiumDownloadMetadataReader* chromiumReader);

    // What the folders hold at `nowMs` (milliseconds since the epoch), folder by folder.
    std::vector<ObservedDownloadFile> observedFiles(qint64 nowMs) const;
    // The same, looking only at the entries at `paths`; paths that are no direct entry of a folder are ignored.
    std::vector<ObservedDownloadFile> observedFiles(const QSet<QString>& paths, qint64 nowMs) const;
    // The sum of the sizes of the regular files below `path`; links are not followed.
    static qint64 recursiveByteCount(const QByteArray& encodedPath);

    const QStringList& folders() const { return folders_; }

private:
    struct OpenFolder;

    void observeAll(const QString& folder, qint64 nowMs, std::vector<ObservedDownloadFile>& found) const;
    void observeEntry(
        const OpenFolder& folder, const char* rawName, qint64 nowMs, std::vector<ObservedDownloadFile>& found) const;

    QStringList folders_;
    const ChromiumDownloadMetadataReader* chromiumReader_;
};

} // namespace larkspire
