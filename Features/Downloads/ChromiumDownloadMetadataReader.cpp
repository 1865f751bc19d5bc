#include "ChromiumDownloadMetadataReader.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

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
QByteArray readOnlyDatabaseURI(const QString& path)
{
    return QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded).toUtf8() + "?mode=ro&immutable=1";
}

bool bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    return sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT)
        == SQLITE_OK;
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
    const QStringList databases = resolvedDatabases();
    if (databases.isEmpty()) {
        return std::nullopt;
    }
    const QString currentPath = QDir::cleanPath(partialFilePath);
    const qsizetype slash = currentPath.lastIndexOf(u'/');
    const qsizetype dot = currentPath.lastIndexOf(u'.');
    const QString targetPath = dot > slash + 1 ? currentPath.left(dot) : currentPath;
    for (const QString& database : databases) {
        if (auto info = queryDownload(database, currentPath, targetPath)) {
            return info;
        }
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
    if (cachedDatabases_ && lastCacheRefresh_.isValid() && lastCacheRefresh_.msecsTo(now) < cacheSeconds * 1000) {
        return *cachedDatabases_;
    }
    cachedDatabases_ = discoverDatabases();
    lastCacheRefresh_ = now;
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
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(
        readOnlyDatabaseURI(databasePath).constData(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK) {
        sqlite3_close(connection);
        return std::nullopt;
    }
    sqlite3_busy_timeout(connection, 200);
    std::optional<ChromiumDownloadInfo> answer;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, chromiumDownloadQuery, -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray current = currentPath.toUtf8();
        const QByteArray target = targetPath.toUtf8();
        if (bindText(statement, 1, current) && bindText(statement, 2, target) && bindText(statement, 3, target)
            && bindText(statement, 4, current) && sqlite3_step(statement) == SQLITE_ROW) {
            const qint64 total = sqlite3_column_int64(statement, 0);
            if (total >= 1) {
                ChromiumDownloadInfo info {.totalBytes = total, .targetPath = std::nullopt};
                if (sqlite3_column_type(statement, 1) != SQLITE_NULL) {
                    info.targetPath
                        = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                            sqlite3_column_bytes(statement, 1));
                }
                answer = info;
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return answer;
}

} // namespace larkspire
