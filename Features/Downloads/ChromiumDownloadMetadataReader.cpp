#include "ChromiumDownloadMetadataReader.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>

namespace larkspire {

namespace {

const char* const chromiumDownloadQuery = "SELECT total_bytes, target_path\n"
                                          "FROM downloads\n"
                                          "WHERE current_path = ? OR target_path = ? OR current_path = ? OR "
                                          "target_path = ?\n"
                                          "ORDER BY start_time DESC\n"
                                          "LIMIT 1;";

// The database named as an SQLite URI: the path percent-encoded, so that a "?"
// or "#" in a folder name cannot end the path and drop the read-only mode.
QByteArray readOnlyDatabaseURI(const QString& path, bool asOnDisk)
{
    const QByteArray uri = QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded).toUtf8();
    return uri + (asOnDisk ? "?mode=ro&immutable=1" : "?mode=ro");
}

// What tells one committed state of a rollback-journal database from the next:
// its size, modification time and the change counter its header carries.
struct HistoryFileStamp {
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    QByteArray changeCounter;

    bool operator==(const HistoryFileStamp&) const = default;
};

// Whether a journal or log beside the database holds a transaction: a
// rollback journal that is there and not empty, with a header not zeroed
// (an idle journal kept by "PERSIST" is zeroed), or a write-ahead log with
// frames in it.
bool historyHoldsTransaction(const QString& databasePath)
{
    constexpr qint64 journalHeaderBytes = 28;
    QFile journal(databasePath + QStringLiteral("-journal"));
    if (journal.exists() && journal.size() > 0) {
        if (!journal.open(QIODevice::ReadOnly)) {
            return true;
        }
        const QByteArray header = journal.read(journalHeaderBytes);
        if (header.count('\0') != header.size()) {
            return true;
        }
    }
    return QFileInfo(databasePath + QStringLiteral("-wal")).size() > 0;
}

// The stamp of a settled database; none while a transaction is in its journal
// or log, or when the file cannot be read.
std::optional<HistoryFileStamp> settledHistoryStamp(const QString& databasePath)
{
    constexpr qint64 changeCounterOffset = 24;
    constexpr qint64 changeCounterBytes = 4;
    if (historyHoldsTransaction(databasePath)) {
        return std::nullopt;
    }
    struct stat status {};
    if (::stat(QFile::encodeName(databasePath).constData(), &status) != 0) {
        return std::nullopt;
    }
    QFile database(databasePath);
    if (!database.open(QIODevice::ReadOnly) || !database.seek(changeCounterOffset)) {
        return std::nullopt;
    }
    HistoryFileStamp stamp {.size = status.st_size,
        .modifiedNanoseconds = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
        .changeCounter = database.read(changeCounterBytes)};
    if (stamp.changeCounter.size() != changeCounterBytes) {
        return std::nullopt;
    }
    return stamp;
}

bool bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    return sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT)
        == SQLITE_OK;
}

struct HistoryQueryOutcome {
    std::optional<ChromiumDownloadInfo> answer;
    // Another connection holds a lock that keeps this one out.
    bool isLocked = false;
};

HistoryQueryOutcome queryHistory(const QByteArray& uri, const QString& currentPath, const QString& targetPath)
{
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(uri.constData(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK) {
        sqlite3_close(connection);
        return {};
    }
    HistoryQueryOutcome outcome;
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(connection, chromiumDownloadQuery, -1, &statement, nullptr);
    outcome.isLocked = prepared == SQLITE_BUSY;
    if (prepared == SQLITE_OK) {
        const QByteArray current = currentPath.toUtf8();
        const QByteArray target = targetPath.toUtf8();
        const bool bound = bindText(statement, 1, current) && bindText(statement, 2, target)
            && bindText(statement, 3, target) && bindText(statement, 4, current);
        const int stepped = bound ? sqlite3_step(statement) : SQLITE_MISUSE;
        outcome.isLocked = stepped == SQLITE_BUSY;
        if (stepped == SQLITE_ROW) {
            const qint64 total = sqlite3_column_int64(statement, 0);
            if (total >= 1) {
                ChromiumDownloadInfo info {.totalBytes = total, .targetPath = std::nullopt};
                if (sqlite3_column_type(statement, 1) != SQLITE_NULL) {
                    info.targetPath
                        = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                            sqlite3_column_bytes(statement, 1));
                }
                outcome.answer = info;
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return outcome;
}

} // namespace

const QStringList& ChromiumDownloadMetadataReader::browserFolders()
{
    static const QStringList folders {
        QStringLiteral("google-chrome"),
        QStringLiteral("google-chrome-beta"),
        QStringLiteral("google-chrome-unstable"),
        QStringLiteral("chromium"),
        QStringLiteral("BraveSoftware/Brave-Browser"),
        QStringLiteral("BraveSoftware/Brave-Browser-Beta"),
        QStringLiteral("BraveSoftware/Brave-Browser-Nightly"),
        QStringLiteral("microsoft-edge"),
        QStringLiteral("microsoft-edge-beta"),
        QStringLiteral("microsoft-edge-dev"),
        QStringLiteral("vivaldi"),
        QStringLiteral("opera"),
        QStringLiteral("yandex-browser"),
    };
    return folders;
}

ChromiumDownloadMetadataReader::ChromiumDownloadMetadataReader(
    QString configHome, std::optional<QStringList> databases, std::function<QDateTime()> clock)
    : configHome_(std::move(configHome)), explicitDatabases_(std::move(databases)), clock_(std::move(clock))
{
}

std::optional<ChromiumDownloadInfo> ChromiumDownloadMetadataReader::downloadInfo(const QString& partialFilePath) const
{
    const QString currentPath = QDir::cleanPath(partialFilePath);
    const qsizetype slash = currentPath.lastIndexOf(u'/');
    const qsizetype dot = currentPath.lastIndexOf(u'.');
    const QString targetPath = dot > slash + 1 ? currentPath.left(dot) : currentPath;
    for (const QString& database : resolvedDatabases()) {
        if (auto info = queryDownload(database, currentPath, targetPath)) {
            return info;
        }
    }
    if (!explicitDatabases_) {
        const std::lock_guard guard(lock_);
        cacheMissed_ = true;
    }
    return std::nullopt;
}

QStringList ChromiumDownloadMetadataReader::resolvedDatabases() const
{
    if (explicitDatabases_) {
        return *explicitDatabases_;
    }
    const std::lock_guard guard(lock_);
    const QDateTime now = clock_();
    if (cachedDatabases_ && lastCacheRefresh_.isValid()) {
        const qint64 age = lastCacheRefresh_.msecsTo(now);
        const double lifetime = cacheMissed_ ? rediscoverySeconds : cacheSeconds;
        if (age >= 0 && age < lifetime * 1000) {
            return *cachedDatabases_;
        }
    }
    cachedDatabases_ = discoverDatabases();
    lastCacheRefresh_ = now;
    cacheMissed_ = false;
    return *cachedDatabases_;
}

QStringList ChromiumDownloadMetadataReader::discoverDatabases() const
{
    const QString history = QStringLiteral("History");
    QStringList found;
    for (const QString& relative : browserFolders()) {
        const QDir folder(configHome_ + u'/' + relative);
        if (!folder.exists()) {
            continue;
        }
        if (QFileInfo::exists(folder.filePath(history))) {
            found.append(folder.filePath(history));
        }
        // Profiles ("Default", "Profile 1"); hidden entries are not searched.
        for (const QString& profile : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString database = folder.filePath(profile + u'/' + history);
            if (QFileInfo::exists(database)) {
                found.append(database);
            }
        }
    }
    return found;
}

std::optional<ChromiumDownloadInfo> ChromiumDownloadMetadataReader::queryDownload(
    const QString& databasePath, const QString& currentPath, const QString& targetPath)
{
    // Without waiting: a running browser holds its lock for as long as it runs.
    const HistoryQueryOutcome plain = queryHistory(readOnlyDatabaseURI(databasePath, false), currentPath, targetPath);
    if (!plain.isLocked) {
        return plain.answer;
    }
    // Read past the lock only what the browser has committed, and only when no commit came between.
    const std::optional<HistoryFileStamp> before = settledHistoryStamp(databasePath);
    if (!before) {
        return std::nullopt;
    }
    const HistoryQueryOutcome onDisk = queryHistory(readOnlyDatabaseURI(databasePath, true), currentPath, targetPath);
    if (!onDisk.answer || settledHistoryStamp(databasePath) != before) {
        return std::nullopt;
    }
    return onDisk.answer;
}

} // namespace larkspire
