#pragma once

// The expected size and final path of a Chromium-family browser's partial
// download (".crdownload"), from the "History" database of a browser profile
// under the user's configuration folder. The databases found are kept for
// 30 s while they answer; a question none of them answers looks for them
// again at the next question a second or more later, so a profile made after
// the last look is asked at once. Each question opens every database read-only
// in turn (the first with a matching row whose total is at least 1 byte
// answers) and closes it again. The browsers' files are never written. Safe
// from any thread.
//
// A browser keeps its history locked for as long as it runs, so a plain read
// only reaches a database whose browser has quit. Otherwise the file is read
// as it lies on disk, without locks, and only while it is settled: no
// transaction of the browser's in its journal or write-ahead log, and no commit
// between the look before the read and the look after it. Chromium records a
// download in its history only once the download has finished, so a running
// download of Chromium's is never found here.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

namespace larkspire {

struct ChromiumDownloadInfo {
    // At least 1.
    qint64 totalBytes = 0;
    std::optional<QString> targetPath;
};

class ChromiumDownloadMetadataReader {
public:
    static constexpr double cacheSeconds = 30;
    // How soon a question that found no answer looks for the databases again.
    static constexpr double rediscoverySeconds = 1;
    // The browsers' folders below the configuration folder, in the order they are asked.
    static const QStringList& browserFolders();

    // `configHome` holds the browsers' folders; `databases`, when given, are
    // asked instead of those found there. `clock` gives the time for the cache.
    explicit ChromiumDownloadMetadataReader(QString configHome, std::optional<QStringList> databases = std::nullopt,
        std::function<QDateTime()> clock = &QDateTime::currentDateTimeUtc);

    std::optional<ChromiumDownloadInfo> downloadInfo(const QString& partialFilePath) const;
    // One database asked about one file: the newest row whose current or
    // target path is either path. No answer while its browser is writing it.
    static std::optional<ChromiumDownloadInfo> queryDownload(
        const QString& databasePath, const QString& currentPath, const QString& targetPath);

private:
    QStringList resolvedDatabases() const;
    QStringList discoverDatabases() const;

    QString configHome_;
    std::optional<QStringList> explicitDatabases_;
    std::function<QDateTime()> clock_;
    mutable std::mutex lock_;
    mutable std::optional<QStringList> cachedDatabases_;
    mutable QDateTime lastCacheRefresh_;
    // Set when a question found no answer in the kept list.
    mutable bool cacheMissed_ = false;
};

} // namespace larkspire
