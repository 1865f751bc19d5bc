/*
 * Keeps the clipboard history and several smaller sets of records in one SQLite file. Public
 * operations reach the database through locked(), which holds the mutex and throws once the
 * database is closed; the private helpers take no lock themselves and count on their caller
 * holding it. Writes that can drop history rows finish in the database first and only then remove
 * the kept files that no row names. Events, cache entries and diagnostics are pruned by age and
 * number as they are written. Texts of the last listing stay in memory, so a write that changes or
 * deletes them must also drop them there.
 */
#include "Core/Data/LocalDataStore.h"

#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataSchema.h"
#include "Core/Data/SqliteConnection.h"
#include "Core/Data/TextRules.h"
#include "Foundation/OwnerOnlyFiles.h"
#include "Foundation/UtcZone.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <cmath>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcLocalDataStore, "larkspire.core.data")

namespace {

using Kind = LocalDataStoreError::Kind;
using Reason = LocalDataStoreError::Reason;

constexpr int maximumSecretMetadataRows = 100;
// In seconds, the unit storedTime() writes: 30 days of 86,400 seconds.
constexpr double secretMetadataMaximumAge = 2592000;
constexpr double eventHistoryMaximumAge = 2592000;
// 90 days, in seconds.
constexpr double diagnosticsMaximumAge = 7776000;
// Counted in UTF-8 bytes, not characters: 50 characters of three bytes each make 150 and are
// refused.
constexpr int maximumIdentifierBytes = 128;
// SQLite checkpoints after 1,000 pages, 32 MB of the store's large pages, and
// leaves the log at its largest size for good: it checkpoints after 2 MiB
// here, and a log a large transaction grew is cut back to 4 MiB.
constexpr qint64 writeAheadLogCheckpointBytes = 2 * 1048576;
constexpr qint64 writeAheadLogKeptBytes = 4 * 1048576;

LocalDataStoreError invalidArgument(const char* text)
{
    return LocalDataStoreError(Kind::queryFailed, QString::fromLatin1(text));
}

bool validIdentifier(const QString& identifier)
{
    return !identifier.isEmpty() && identifier.toUtf8().size() <= maximumIdentifierBytes
        && std::none_of(identifier.cbegin(), identifier.cend(), isLineBreak);
}

// Accepts exactly 64 hexadecimal digits, the length of a SHA-256 in hex. Both cases pass, but
// SQLite compares the keys byte by byte, so the same digits in another case are another entry.
bool validCacheKey(const QString& key)
{
    return key.size() == 64 && std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
}

// Refuses the database where a link, a device or another user's file or
// folder stands in its place: SQLite would write through it, and narrowing
// its permissions would change whatever it names.
void restrictOrRefuse(const QString& path, mode_t allowed, OwnerOnlyFiles::Entry entry)
{
    using Restriction = OwnerOnlyFiles::Restriction;
    const Restriction restriction = OwnerOnlyFiles::restrictToOwner(path, allowed, entry);
    if (restriction == Restriction::refused) {
        qCWarning(lcLocalDataStore) << "Not the user's own"
                                    << (entry == OwnerOnlyFiles::Entry::folder ? "folder" : "file")
                                    << privateValue(path) << "- left as it is; clipboard history is off for this run";
        throw LocalDataStoreError(Kind::databaseOpenFailed,
            QStringLiteral("A link or another user's file stands where the database is kept; clipboard history is off "
                           "for this run"),
            Reason::notWritable);
    }
    // Unlike a refusal, this is only logged and the opening goes on.
    if (restriction == Restriction::failed) {
        qCWarning(lcLocalDataStore) << "Could not restrict" << privateValue(path);
    }
}

// Creates the folder (0700) and the empty file (0600) before SQLite sees them,
// so that the database, its log and its shared memory are the user's alone
// (SQLite gives its companion files the database file's mode).
void prepareFiles(const QString& databasePath)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    if (!OwnerOnlyFiles::createFolder(folder)) {
        throw LocalDataStoreError(
            Kind::databaseOpenFailed, QStringLiteral("Could not create the database folder"), Reason::notWritable);
    }
    restrictOrRefuse(folder, S_IRWXU, OwnerOnlyFiles::Entry::folder);
    // Write and search permission on the folder itself are needed because SQLite creates its log
    // and shared memory files beside the database.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        throw LocalDataStoreError(
            Kind::databaseOpenFailed, QStringLiteral("The database folder is not writable"), Reason::notWritable);
    }
    OwnerOnlyFiles::createFile(databasePath);
    // The empty suffix is the database itself. The other two exist only if an earlier or a running
    // connection left them, so a missing one is skipped.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString path = databasePath + suffix;
        // A link that leads nowhere counts too: SQLite would create its target.
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0) {
            restrictOrRefuse(path, S_IRUSR | S_IWUSR, OwnerOnlyFiles::Entry::file);
        }
    }
}

} // namespace

// A limit below 1 is raised to 1, and an empty clock is replaced by the system's UTC time. The
// connection stays in a local variable until every step has succeeded, so a throw on the way
// closes it and no half-prepared store comes into being.
LocalDataStore::LocalDataStore(const std::optional<QString>& databasePath, int retentionLimit, Clock clock)
    : databasePath_(databasePath.value_or(defaultDatabasePath())),
      retentionLimit_(std::max(retentionLimit, 1)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
    // Has to come before the connection: SQLite would otherwise create the file itself, with the
    // permissions the process's umask leaves.
    prepareFiles(databasePath_);
    auto connection = std::make_unique<SqliteConnection>(databasePath_);
    // SQLite can fall back to opening a file read-only, so a successful open does not yet prove
    // that the store can write.
    if (connection->isReadOnly()) {
        throw LocalDataStoreError(
            Kind::databaseOpenFailed, QStringLiteral("The database file is not writable"), Reason::notWritable);
    }
    // The provider series are up to 20 records of 1 MiB each: in pages of
    // 32 KiB they take an eighth of the writes small pages would. Only a new,
    // empty file takes the size; an existing one keeps its own.
    connection->execute("PRAGMA page_size = 32768;");
    // SQLite's default cache of 2 MB would fill with the large provider
    // records and hold them for the program's life, though the file's pages
    // stay in the system's cache anyway: a quarter megabyte (eight pages of
    // 32 KiB) serves the store's short queries.
    connection->execute("PRAGMA cache_size = -256;");
    LocalDataSchema::migrate(*connection);
    // Comes after the migration: a database in write-ahead mode can no longer change its page
    // size, and a new file takes its size when the first tables are written. A file that migrate()
    // refuses is also not switched to another journal mode.
    connection->useWriteAheadLog();
    connection->limitWriteAheadLog(writeAheadLogCheckpointBytes, writeAheadLogKeptBytes);
    // SQLite keeps this setting for the connection and not in the file, so it is set at each
    // opening.
    connection->execute("PRAGMA foreign_keys = ON;");
    database_ = std::move(connection);
}

// Waits for the lock, so that an operation still running on another thread ends before the
// connection closes.
LocalDataStore::~LocalDataStore()
{
    const std::lock_guard guard(lock_);
    database_.reset();
}

QString LocalDataStore::defaultDatabasePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt returns an empty string when it can determine no location; the fallback is the usual data
    // folder under the home folder.
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return base + QStringLiteral("/Larkspire/ClipboardHistory.sqlite");
}

int LocalDataStore::retentionLimit() const
{
    const std::lock_guard guard(lock_);
    return retentionLimit_;
}

// Seconds since 1970 with the milliseconds as a fraction: 1700000000123 ms becomes 1700000000.123.
// Everything finer than a millisecond is lost.
double LocalDataStore::storedTime(const QDateTime& time)
{
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

QDateTime LocalDataStore::timeFromStored(double seconds)
{
    // Rounds instead of cutting off, because 1700000000.123 has no exact binary form and its
    // product with 1000 may fall just below the whole millisecond. A time from storedTime() thus
    // comes back to the same millisecond.
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0), utcZone());
}

QDateTime LocalDataStore::now() const
{
    return clock_();
}

// Runs the work with the lock held from the check for an open database to the end, so other
// threads of this store see its reads and writes as one unit. The plain auto return type drops
// references: the result is a value of its own before the lock is released.
template <typename Work> auto LocalDataStore::locked(Work&& work)
{
    const std::lock_guard guard(lock_);
    if (!database_) {
        throw LocalDataStoreError::databaseClosed();
    }
    return work(*database_);
}

void LocalDataStore::setOwnedFileFolder(const QString& folder)
{
    locked([&](SqliteConnection&) {
        // Cleaned so that the paths built from it match the cleaned paths of the rows:
        // "/data/kept/" becomes "/data/kept", and a file in it "/data/kept/a.png".
        ownedFileFolder_ = QDir::cleanPath(folder);
        removeUnreferencedFiles();
    });
}

// Removes each entry of the owned folder, other than folders, that no history row names in
// file_path. Until setOwnedFileFolder() has been called it does nothing. Callers run it after
// their transaction, since a rollback could bring back a row but not its file. A file must have
// its row before the next call, or it is taken for a leftover and removed.
void LocalDataStore::removeUnreferencedFiles()
{
    if (!ownedFileFolder_) {
        return;
    }
    // The folder as it stands, never through a link: a link put in its place
    // would have the files of the folder it names removed.
    const int folder
        = ::open(QFile::encodeName(*ownedFileFolder_).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A folder that does not exist yet, or cannot be opened for other reasons, ends the cleanup
    // without a message; only something that is not a real folder is worth a warning.
    if (folder < 0) {
        if (errno == ELOOP || errno == ENOTDIR) {
            qCWarning(lcLocalDataStore) << "The kept files' folder is not a folder; nothing in it is removed"
                                        << privateValue(*ownedFileFolder_);
        }
        return;
    }
    // On success the stream owns the descriptor and closedir() closes it too; only after a failure
    // must it be closed by hand.
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        ::close(folder);
        return;
    }
    // The names are collected before anything is unlinked, so the folder does not change while
    // readdir() walks it. An empty folder also saves the query.
    QStringList files;
    while (const dirent* entry = ::readdir(entries)) {
        // Drops "." and ".." along with the real folders. Some file systems report no type, so a
        // folder can still get through; unlinkat() then refuses it below.
        if (entry->d_type != DT_DIR) {
            files.append(QFile::decodeName(entry->d_name));
        }
    }
    if (!files.isEmpty()) {
        QSet<QString> named;
        SqliteStatement paths
            = database_->prepare("SELECT file_path FROM clipboard_history WHERE file_path IS NOT NULL;");
        while (paths.step()) {
            named.insert(QDir::cleanPath(paths.text(0).value_or(QString())));
        }
        // Files already gone and folders (EISDIR) are expected and pass without a warning. Any
        // other failure is logged and the loop goes on; the file gets another try at the next
        // cleanup.
        for (const QString& file : std::as_const(files)) {
            const QString path = *ownedFileFolder_ + u'/' + file;
            // unlinkat() removes a link itself and refuses a folder.
            if (!named.contains(path) && ::unlinkat(::dirfd(entries), QFile::encodeName(file).constData(), 0) != 0
                && errno != ENOENT && errno != EISDIR) {
                qCWarning(lcLocalDataStore) << "Could not remove a file of a removed history row" << privateValue(path);
            }
        }
    }
    ::closedir(entries);
}

// Clipboard history -----------------------------------------------------------------------------------------------

void LocalDataStore::insertHistory(const ClipboardItem& item)
{
    // The payload decides which columns are filled: text and links use text, files use file_path,
    // and images use file_path and thumbnail. The others stay null.
    std::optional<QString> text;
    std::optional<QString> filePath;
    std::optional<QByteArray> thumbnail;
    if (const auto* textPayload = std::get_if<ClipboardText>(&item.payload)) {
        text = ClipboardNormalization::normalizedText(textPayload->text);
    } else if (const auto* link = std::get_if<ClipboardLink>(&item.payload)) {
        text = link->url.toString(QUrl::FullyEncoded);
    } else if (const auto* image = std::get_if<ClipboardImageReference>(&item.payload)) {
        if (image->sourceURL) {
            filePath = ClipboardNormalization::standardizedPath(*image->sourceURL);
        }
        // A thumbnail over the limit is left out, but the image is still recorded.
        if (image->thumbnailData && image->thumbnailData->size() <= maximumThumbnailBytes) {
            thumbnail = image->thumbnailData;
        }
    } else if (const auto* file = std::get_if<ClipboardFile>(&item.payload)) {
        filePath = ClipboardNormalization::standardizedPath(file->fileURL);
    }
    const auto source = item.sourceApplication.value_or(ClipboardSourceApplication {});
    // The upsert may give this fingerprint another text, and the data version checked in
    // listHistory() does not react to this connection's own writes. Without this line the next
    // listing could show the old text.
    listedTexts_.remove(item.fingerprint);
    // A known fingerprint updates its row in place: it keeps its id and, as pinned is not among
    // the updated columns, its pin. Copying a pinned entry again therefore only refreshes it,
    // where INSERT OR REPLACE would delete the row and lose the pin.
    database_
        ->prepare("INSERT INTO clipboard_history (fingerprint, kind, text, file_path, thumbnail, "
                  "source_bundle_id, source_name, captured_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT(fingerprint) DO UPDATE SET kind = excluded.kind, text = excluded.text, "
                  "file_path = excluded.file_path, thumbnail = excluded.thumbnail, "
                  "source_bundle_id = excluded.source_bundle_id, source_name = excluded.source_name, "
                  "captured_at = excluded.captured_at;")
        .bind(1, item.fingerprint)
        .bind(2, rawValue(ClipboardNormalization::kind(item.payload)))
        .bind(3, text)
        .bind(4, filePath)
        .bind(5, thumbnail)
        .bind(6, source.bundleIdentifier)
        .bind(7, source.name)
        .bind(8, storedTime(item.capturedAt))
        .run();
}

// An unknown fingerprint matches no row and changes nothing.
void LocalDataStore::pinHistory(const QString& fingerprint, bool pinned)
{
    database_->prepare("UPDATE clipboard_history SET pinned = ? WHERE fingerprint = ?;")
        .bind(1, pinned ? 1 : 0)
        .bind(2, fingerprint)
        .run();
}

// Keeps the newest unpinned rows up to the limit; pinned rows are neither deleted nor counted.
// With a limit of 3, two pinned and five unpinned rows, the two oldest unpinned ones go and five
// rows remain. The caller has to remove the files of the deleted rows afterwards.
void LocalDataStore::trimHistory()
{
    database_
        ->prepare("DELETE FROM clipboard_history WHERE pinned = 0 AND id NOT IN (SELECT id FROM clipboard_history "
                  "WHERE pinned = 0 ORDER BY captured_at DESC, id DESC LIMIT ?);")
        .bind(1, retentionLimit_)
        .run();
}

// Stores what kind of secret was found, by which pattern and from which application, but not the
// copied text. The same fingerprint found again updates its one row.
void LocalDataStore::insertSecretMetadata(const ClipboardSecretFinding& finding, const ClipboardItem& item)
{
    const auto source = item.sourceApplication.value_or(ClipboardSourceApplication {});
    database_
        ->prepare("INSERT INTO clipboard_secret_metadata (fingerprint, secret_type, pattern_identifier, "
                  "source_bundle_id, source_name, captured_at) VALUES (?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT(fingerprint) DO UPDATE SET secret_type = excluded.secret_type, "
                  "pattern_identifier = excluded.pattern_identifier, source_bundle_id = excluded.source_bundle_id, "
                  "source_name = excluded.source_name, captured_at = excluded.captured_at;")
        .bind(1, finding.fingerprint)
        .bind(2, finding.type)
        .bind(3, finding.patternIdentifier)
        .bind(4, source.bundleIdentifier)
        .bind(5, source.name)
        .bind(6, storedTime(item.capturedAt))
        .run();
}

// A row goes if it fails either test: more than 30 days older than the given time, or not among
// the newest 100.
void LocalDataStore::trimSecretMetadata(const QDateTime& newest)
{
    database_
        ->prepare("DELETE FROM clipboard_secret_metadata WHERE captured_at < ? OR fingerprint NOT IN "
                  "(SELECT fingerprint FROM clipboard_secret_metadata ORDER BY captured_at DESC LIMIT ?);")
        .bind(1, storedTime(newest) - secretMetadataMaximumAge)
        .bind(2, maximumSecretMetadataRows)
        .run();
}

// Writes either the secret's metadata or the history row, never both: an item with a finding stays
// out of the history. Returns true only if a history row was written and committed.
bool LocalDataStore::recordLocked(const ClipboardItem& item, const std::optional<ClipboardSecretFinding>& finding)
{
    bool wroteHistory = false;
    database_->inTransaction([&] {
        if (finding) {
            insertSecretMetadata(*finding, item);
            trimSecretMetadata(item.capturedAt);
            // Ends the lambda normally, so the metadata is committed; wroteHistory stays false.
            return;
        }
        insertHistory(item);
        trimHistory();
        wroteHistory = true;
    });
    if (wroteHistory) {
        removeUnreferencedFiles();
    }
    return wroteHistory;
}

bool LocalDataStore::record(const ClipboardItem& item, const std::optional<ClipboardSecretFinding>& secretFinding)
{
    return locked([&](SqliteConnection&) { return recordLocked(item, secretFinding); });
}

// Without a limit the retention limit applies. The value is held between 1 and maximumListing, so
// 0 or a negative number still asks for one row. Pinned rows count towards it and come first.
QList<ClipboardHistoryRecord> LocalDataStore::records(std::optional<int> limit)
{
    return locked([&](SqliteConnection& database) {
        const int rows = std::clamp(limit.value_or(retentionLimit_), 1, maximumListing);
        QList<ClipboardHistoryRecord> result;
        // The ids and the rows are read by separate statements; the read transaction gives both
        // the same snapshot, even if another connection writes in between.
        database.inReadTransaction([&] { result = listHistory(rows); });
        return result;
    });
}

// Reads the ids in display order, then each row by its id. Texts already held from the previous
// listing are used again, so that successive listings share one copy of a long text instead of
// each holding its own.
QList<ClipboardHistoryRecord> LocalDataStore::listHistory(int rows)
{
    // Another connection may have rewritten any row since the last listing.
    const qint64 dataVersion = database_->integer("PRAGMA data_version;");
    // SQLite changes this number when another connection commits, but not for writes of this one.
    // That is why the methods here that replace or delete texts drop them from listedTexts_
    // themselves.
    if (dataVersion != listedDataVersion_) {
        listedTexts_.clear();
        listedDataVersion_ = dataVersion;
    }
    // Ordering only the ids and then reading each row keeps SQLite from
    // sorting the wide rows (texts, thumbnails) themselves.
    SqliteStatement order = database_->prepare(
        "SELECT id FROM clipboard_history ORDER BY pinned DESC, captured_at DESC, id DESC LIMIT ?;");
    order.bind(1, rows);
    QList<qint64> ids;
    while (order.step()) {
        ids.append(order.integer(0));
    }
    SqliteStatement statement = database_->prepare(
        "SELECT fingerprint, kind, text, file_path, thumbnail, source_bundle_id, source_name, captured_at, "
        "pinned FROM clipboard_history WHERE id = ?;");
    QList<ClipboardHistoryRecord> result;
    result.reserve(ids.size());
    // Collects only the texts of this listing and replaces the old map at the end, so the texts
    // held never exceed one listing.
    QHash<QString, QString> listedTexts;
    listedTexts.reserve(ids.size());
    for (const qint64 id : ids) {
        statement.reset();
        statement.bind(1, id);
        if (!statement.step()) {
            continue;
        }
        ClipboardHistoryRecord record;
        record.fingerprint = statement.text(0).value_or(QString());
        // A kind this program does not know is listed as text instead of failing the whole
        // listing.
        record.kind = clipboardContentKind(statement.text(1).value_or(QString())).value_or(ClipboardContentKind::text);
        if (!statement.isNull(2)) {
            const auto listed = listedTexts_.constFind(record.fingerprint);
            const QString text = listed != listedTexts_.cend() ? *listed : *statement.text(2);
            listedTexts.insert(record.fingerprint, text);
            record.text = text;
        }
        if (const auto path = statement.text(3)) {
            // An image's file is only ever its kept copy.
            (record.kind == ClipboardContentKind::image ? record.keptImageURL : record.fileURL)
                = QUrl::fromLocalFile(*path);
        }
        // A null column and an empty blob both mean that there is no thumbnail.
        if (const QByteArray thumbnail = statement.blob(4); !thumbnail.isEmpty()) {
            record.thumbnailData = thumbnail;
        }
        const auto bundle = statement.text(5);
        const auto name = statement.text(6);
        if (bundle || name) {
            record.sourceApplication = ClipboardSourceApplication {bundle, name};
        }
        record.capturedAt = timeFromStored(statement.real(7));
        record.pinned = statement.integer(8) != 0;
        result.append(std::move(record));
        statement.run();
    }
    listedTexts_ = std::move(listedTexts);
    return result;
}

// Unpinning puts the row back under the retention limit, so the trim in the same transaction may
// delete it at once if enough newer unpinned rows exist.
void LocalDataStore::setPinned(bool pinned, const QString& fingerprint)
{
    locked([&](SqliteConnection& database) {
        database.inTransaction([&] {
            pinHistory(fingerprint, pinned);
            trimHistory();
        });
        removeUnreferencedFiles();
    });
}

// Deletes the row whether pinned or not, along with its listed text and then its kept file.
void LocalDataStore::deleteRecord(const QString& fingerprint)
{
    locked([&](SqliteConnection& database) {
        listedTexts_.remove(fingerprint);
        database.prepare("DELETE FROM clipboard_history WHERE fingerprint = ?;").bind(1, fingerprint).run();
        removeUnreferencedFiles();
    });
}

// Moves the entry up by its time alone. Its text does not change, so the listed one stays valid.
void LocalDataStore::markCopied(const QString& fingerprint, const QDateTime& at)
{
    locked([&](SqliteConnection& database) {
        database.prepare("UPDATE clipboard_history SET captured_at = ? WHERE fingerprint = ?;")
            .bind(1, storedTime(at))
            .bind(2, fingerprint)
            .run();
    });
}

void LocalDataStore::saveForLater(const QString& text, const std::optional<ClipboardSourceApplication>& source)
{
    // Text that is empty after normalization is ignored without an error.
    const QString normalized = ClipboardNormalization::normalizedText(text);
    if (normalized.isEmpty()) {
        return;
    }
    ClipboardItem item {ClipboardText {normalized, false}, {}, source, now()};
    // Computed from the normalized payload, so saving the same text again meets the same
    // fingerprint and updates its row instead of adding another.
    item.fingerprint
        = ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(item.payload));
    // Recorded first and pinned apart: a pin that fails leaves the text recorded, unpinned.
    locked([&](SqliteConnection&) { recordLocked(item, std::nullopt); });
    locked([&](SqliteConnection&) { pinHistory(item.fingerprint, true); });
}

// Applies the new limit at once, deleting the rows beyond it and their files. Returns the limit in
// effect, which is 1 for anything lower.
int LocalDataStore::setRetentionLimit(int limit)
{
    return locked([&](SqliteConnection&) {
        retentionLimit_ = std::max(limit, 1);
        trimHistory();
        removeUnreferencedFiles();
        return retentionLimit_;
    });
}

// Pinned rows survive, and so do their files; the metadata of found secrets has no pins and goes
// completely.
void LocalDataStore::clearRecentHistory()
{
    locked([&](SqliteConnection& database) {
        listedTexts_.clear();
        database.inTransaction([&] {
            database.execute("DELETE FROM clipboard_history WHERE pinned = 0; DELETE FROM clipboard_secret_metadata;");
        });
        removeUnreferencedFiles();
    });
}

// Unlike clearRecentHistory(), this deletes the pinned rows too.
void LocalDataStore::clearHistory()
{
    locked([&](SqliteConnection& database) {
        listedTexts_.clear();
        database.inTransaction(
            [&] { database.execute("DELETE FROM clipboard_history; DELETE FROM clipboard_secret_metadata;"); });
        removeUnreferencedFiles();
    });
}

// Shared records ---------------------------------------------------------------------------------------------------

void LocalDataStore::pruneSharedData(const QDateTime& now)
{
    // Reduces three tables by time and then by number, measured from the time the caller passes in
    // and not from the clock. The lock must be held.
    const double seconds = storedTime(now);
    struct Step {
        const char* sql;
        std::optional<double> time;
    };
    // For each table the outdated rows go first. In the cache this matters: an expired entry
    // written recently would otherwise take one of the 1,000 places and push out an older one that
    // is still valid.
    const Step steps[] = {
        {"DELETE FROM smart_decision_cache WHERE expires_at <= ?;", seconds},
        {"DELETE FROM smart_decision_cache WHERE cache_key NOT IN "
         "(SELECT cache_key FROM smart_decision_cache ORDER BY updated_at DESC LIMIT 1000);",
            std::nullopt},
        {"DELETE FROM event_history WHERE shown_at < ?;", seconds - eventHistoryMaximumAge},
        {"DELETE FROM event_history WHERE id NOT IN "
         "(SELECT id FROM event_history ORDER BY shown_at DESC LIMIT 5000);",
            std::nullopt},
        {"DELETE FROM diagnostics_metadata WHERE recorded_at < ?;", seconds - diagnosticsMaximumAge},
        {"DELETE FROM diagnostics_metadata WHERE id NOT IN "
         "(SELECT id FROM diagnostics_metadata ORDER BY recorded_at DESC LIMIT 200);",
            std::nullopt},
    };
    try {
        for (const Step& step : steps) {
            SqliteStatement statement = database_->prepare(step.sql);
            // Only the steps by time have a placeholder to bind.
            if (step.time) {
                statement.bind(1, *step.time);
            }
            statement.run();
        }
    } catch (const LocalDataStoreError& error) {
        // Changes only the kind of the error; the text and the reason of the failed statement are
        // kept.
        throw LocalDataStoreError(Kind::schemaFailed, error.text(), error.reason());
    }
}

void LocalDataStore::recordShownEvent(const CandidateEvent& event, const QDateTime& shownAt)
{
    std::optional<QString> contentHash;
    if (event.contentHash) {
        // Hashed before it is stored, so the column holds a digest of fixed length and not the
        // event's own value.
        contentHash = ClipboardNormalization::sha256Hex(*event.contentHash);
    }
    locked([&](SqliteConnection& database) {
        // An event shown again under the same canonical id replaces its earlier row, so the table
        // holds its last showing only.
        database
            .prepare("INSERT OR REPLACE INTO event_history (id, module, kind, created_at, shown_at, content_hash) "
                     "VALUES (?, ?, ?, ?, ?, ?);")
            .bind(1, event.canonicalID())
            .bind(2, rawValue(event.module))
            .bind(3, rawValue(event.kind))
            .bind(4, storedTime(event.createdAt))
            .bind(5, storedTime(shownAt))
            .bind(6, contentHash)
            .run();
        pruneSharedData(shownAt);
    });
}

// A valid kind without records gives an empty map; an invalid one throws before the database is
// touched.
QMap<QString, QByteArray> LocalDataStore::providerPayloads(const QString& kind)
{
    if (!validIdentifier(kind)) {
        throw invalidArgument("Invalid provider kind");
    }
    return locked([&](SqliteConnection& database) {
        SqliteStatement statement
            = database.prepare("SELECT provider_id, payload FROM provider_series WHERE kind = ?;");
        statement.bind(1, kind);
        QMap<QString, QByteArray> payloads;
        while (statement.step()) {
            payloads.insert(statement.text(0).value_or(QString()), statement.blob(1));
        }
        return payloads;
    });
}

// Makes the given map the whole content of this kind; providers missing from it lose their record,
// and an empty map clears the kind. All keys and sizes are checked before the first write.
void LocalDataStore::replaceProviderPayloads(const QString& kind, const QMap<QString, QByteArray>& payloads)
{
    if (!validIdentifier(kind) || payloads.size() > maximumProvidersPerKind) {
        throw invalidArgument("Invalid provider records");
    }
    for (auto it = payloads.cbegin(); it != payloads.cend(); ++it) {
        if (!validIdentifier(it.key())) {
            throw invalidArgument("Invalid provider id");
        }
        if (it.value().size() > maximumProviderPayloadBytes) {
            throw invalidArgument("Provider history is too large");
        }
    }
    locked([&](SqliteConnection& database) {
        // Delete and inserts share one transaction: if an insert fails, the previous records are
        // still there.
        database.inTransaction([&] {
            database.prepare("DELETE FROM provider_series WHERE kind = ?;").bind(1, kind).run();
            for (auto it = payloads.cbegin(); it != payloads.cend(); ++it) {
                database
                    .prepare("INSERT INTO provider_series (kind, provider_id, payload, updated_at) "
                             "VALUES (?, ?, ?, ?);")
                    .bind(1, kind)
                    .bind(2, it.key())
                    .bind(3, it.value())
                    .bind(4, storedTime(now()))
                    .run();
            }
        });
    });
}

std::optional<QByteArray> LocalDataStore::smartCacheData(const QString& key, const QDateTime& now)
{
    // A malformed key counts as a miss here, while setSmartCacheData() throws for it.
    if (!validCacheKey(key)) {
        return std::nullopt;
    }
    return locked([&](SqliteConnection& database) -> std::optional<QByteArray> {
        pruneSharedData(now);
        // Uses the same boundary as the pruning: an entry that expires exactly now is already
        // gone.
        SqliteStatement statement = database.prepare(
            "SELECT payload FROM smart_decision_cache WHERE cache_key = ? AND expires_at > ? LIMIT 1;");
        statement.bind(1, key).bind(2, storedTime(now));
        if (!statement.step()) {
            return std::nullopt;
        }
        return statement.blob(0);
    });
}

void LocalDataStore::setSmartCacheData(
    const QByteArray& payload, const QString& key, const QDateTime& expiresAt, const QDateTime& now)
{
    // An entry that expires at or before now is refused, as the pruning after the insert would
    // delete it straight away.
    if (!validCacheKey(key) || payload.size() > maximumSmartCachePayloadBytes
        || storedTime(expiresAt) <= storedTime(now)) {
        throw invalidArgument("Invalid Smart cache entry");
    }
    locked([&](SqliteConnection& database) {
        database
            .prepare("INSERT INTO smart_decision_cache (cache_key, payload, expires_at, updated_at) "
                     "VALUES (?, ?, ?, ?) ON CONFLICT(cache_key) DO UPDATE SET payload = excluded.payload, "
                     "expires_at = excluded.expires_at, updated_at = excluded.updated_at;")
            .bind(1, key)
            .bind(2, payload)
            .bind(3, storedTime(expiresAt))
            .bind(4, storedTime(now))
            .run();
        pruneSharedData(now);
    });
}

void LocalDataStore::clearSmartCache()
{
    locked([&](SqliteConnection& database) { database.execute("DELETE FROM smart_decision_cache;"); });
}

void LocalDataStore::recordDiagnosticsExport(DiagnosticsReportStyle style, const QDateTime& at)
{
    const QString value
        = style == DiagnosticsReportStyle::redacted ? QStringLiteral("redacted") : QStringLiteral("raw");
    locked([&](SqliteConnection& database) {
        database.prepare("INSERT INTO diagnostics_metadata (kind, value, recorded_at) VALUES ('export', ?, ?);")
            .bind(1, value)
            .bind(2, storedTime(at))
            .run();
        pruneSharedData(at);
    });
}

// Events of other modules stay. One transaction covers both tables, so a failure cannot clear just
// one of them.
void LocalDataStore::clearIntegrationHistory()
{
    locked([&](SqliteConnection& database) {
        database.inTransaction([&] {
            database.execute("DELETE FROM provider_series;\n"
                             "DELETE FROM event_history WHERE module IN ('revenue', 'traffic');");
        });
    });
}

// Empties all six tables but keeps them and the schema version, so the file still passes the
// completeness check at the next opening.
void LocalDataStore::deleteAllData()
{
    locked([&](SqliteConnection& database) {
        listedTexts_.clear();
        database.inTransaction([&] {
            database.execute("DELETE FROM clipboard_history;\n"
                             "DELETE FROM clipboard_secret_metadata;\n"
                             "DELETE FROM event_history;\n"
                             "DELETE FROM provider_series;\n"
                             "DELETE FROM smart_decision_cache;\n"
                             "DELETE FROM diagnostics_metadata;");
        });
        // No row names a file any more, so this empties the owned folder of everything but its
        // subfolders.
        removeUnreferencedFiles();
    });
}

} // namespace larkspire
