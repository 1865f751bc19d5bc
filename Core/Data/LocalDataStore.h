#pragma once

// The application's one SQLite database, "ClipboardHistory.sqlite" in the
// "Larkspire" folder under the user's data folder: the clipboard history and
// secret metadata, the shown-event history, the integrations' provider series,
// the Smart decision cache and the diagnostics log.
//
// Opening either succeeds with the file at the current schema or throws a
// LocalDataStoreError; a file that is damaged, foreign, newer, unwritable or
// locked is never deleted, recreated or migrated over, so constructing the
// store again later (the next start, or a retry) can succeed.
//
// Every operation holds one lock for its whole duration, so the store may be
// called from any thread. Values reach SQL only as bound parameters.
//
// The texts of the rows last listed stay decoded, shared with the records
// handed out, so listing again allocates no text memory for rows that kept
// their text. A row written by the store, a clearing, or a change committed
// through another connection to the file sets them aside.

#include "Core/Data/ClipboardHistoryRecord.h"
#include "Core/Data/ClipboardItem.h"
#include "Core/Data/ClipboardSecretFinding.h"
#include "Core/Data/DiagnosticsReportStyle.h"
#include "Core/Data/LocalDataStoreError.h"
#include "Core/Smart/CandidateEvent.h"
#include "Foundation/Logging.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace larkspire {

class SqliteConnection;

LARKSPIRE_DECLARE_LOGGER(lcLocalDataStore)

// A provider record type stored as a JSON object.
template <typename Record>
concept JsonProviderRecord = requires(const Record& record, const QJsonObject& object) {
    { record.toJson() } -> std::convertible_to<QJsonObject>;
    { Record::fromJson(object) } -> std::convertible_to<std::optional<Record>>;
};

class LocalDataStore {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int maximumListing = 500;
    static constexpr int maximumThumbnailBytes = 262144;
    static constexpr int maximumProvidersPerKind = 20;
    static constexpr int maximumProviderPayloadBytes = 1048576;
    static constexpr int maximumSmartCachePayloadBytes = 131072;

    // Opens or creates the database at `databasePath` (the default location
    // when absent) and brings it to the current schema. Throws LocalDataStoreError.
    LocalDataStore(const std::optional<QString>& databasePath, int retentionLimit, Clock clock = {});
    ~LocalDataStore();
    LocalDataStore(const LocalDataStore&) = delete;
    LocalDataStore& operator=(const LocalDataStore&) = delete;

    // "<data folder>/Larkspire/ClipboardHistory.sqlite".
    static QString defaultDatabasePath();
    const QString& databasePath() const { return databasePath_; }
    int retentionLimit() const;
    // The folder whose files belong to history rows (the kept images): from
    // now on, every removal of rows (delete, trim, clear, delete all) also
    // removes the files of that folder that no row names any more.
    void setOwnedFileFolder(const QString& folder);

    // Clipboard history and secret metadata.
    // True when a history row was written, false when only the finding's metadata was.
    bool record(const ClipboardItem& item, const std::optional<ClipboardSecretFinding>& secretFinding);
    // Pinned first, then newest first; `limit` (the retention limit when absent) is held to 1...500.
    QList<ClipboardHistoryRecord> records(std::optional<int> limit = std::nullopt);
    void setPinned(bool pinned, const QString& fingerprint);
    void deleteRecord(const QString& fingerprint);
    void markCopied(const QString& fingerprint, const QDateTime& at);
    // Records the text as a text capture, then pins it apart, so that a pin
    // that fails leaves the text recorded (and throws).
    void saveForLater(const QString& text, const std::optional<ClipboardSourceApplication>& source);
    int setRetentionLimit(int limit);
    void clearRecentHistory();
    void clearHistory();

    // Shown events, provider series, Smart cache, diagnostics.
    void recordShownEvent(const CandidateEvent& event, const QDateTime& shownAt);
    // The stored payloads of a kind by provider identifier.
    QMap<QString, QByteArray> providerPayloads(const QString& kind);
    // The stored records of a kind; a row that does not decode fails the whole
    // read (queryFailed), so that no caller takes part of a kind for all of it.
    template <JsonProviderRecord Record> QMap<QString, Record> providerRecords(const QString& kind);
    // Replaces every row of the kind, in one transaction.
    void replaceProviderPayloads(const QString& kind, const QMap<QString, QByteArray>& payloads);
    template <JsonProviderRecord Record>
    void replaceProviderRecords(const QString& kind, const QMap<QString, Record>& records);
    std::optional<QByteArray> smartCacheData(const QString& key, const QDateTime& now);
    void setSmartCacheData(
        const QByteArray& payload, const QString& key, const QDateTime& expiresAt, const QDateTime& now);
    void clearSmartCache();
    void recordDiagnosticsExport(DiagnosticsReportStyle style, const QDateTime& at);
    void clearIntegrationHistory();

    // Empties all six tables in one transaction; the file and its schema stay.
    void deleteAllData();

    // Seconds since 1970 as stored, and back.
    static double storedTime(const QDateTime& time);
    static QDateTime timeFromStored(double seconds);

private:
    template <typename Work> auto locked(Work&& work);
    QDateTime now() const;

    void insertHistory(const ClipboardItem& item);
    void pinHistory(const QString& fingerprint, bool pinned);
    void insertSecretMetadata(const ClipboardSecretFinding& finding, const ClipboardItem& item);
    void trimHistory();
    QList<ClipboardHistoryRecord> listHistory(int rows);
    void trimSecretMetadata(const QDateTime& newest);
    void pruneSharedData(const QDateTime& now);
    bool recordLocked(const ClipboardItem& item, const std::optional<ClipboardSecretFinding>& finding);
    void removeUnreferencedFiles();

    QString databasePath_;
    int retentionLimit_;
    Clock clock_;
    mutable std::mutex lock_;
    std::unique_ptr<SqliteConnection> database_;
    std::optional<QString> ownedFileFolder_;
    // By fingerprint, the texts of the rows of the last listing, and the
    // file's data version at that listing.
    QHash<QString, QString> listedTexts_;
    qint64 listedDataVersion_ = 0;
};

template <JsonProviderRecord Record> QMap<QString, Record> LocalDataStore::providerRecords(const QString& kind)
{
    QMap<QString, Record> records;
    const QMap<QString, QByteArray> payloads = providerPayloads(kind);
    for (auto it = payloads.cbegin(); it != payloads.cend(); ++it) {
        const QJsonDocument document = QJsonDocument::fromJson(it.value());
        std::optional<Record> record = document.isObject() ? Record::fromJson(document.object()) : std::nullopt;
        if (!record) {
            throw LocalDataStoreError(
                LocalDataStoreError::Kind::queryFailed, QStringLiteral("Provider record does not decode"));
        }
        records.insert(it.key(), std::move(*record));
    }
    return records;
}

template <JsonProviderRecord Record>
void LocalDataStore::replaceProviderRecords(const QString& kind, const QMap<QString, Record>& records)
{
    QMap<QString, QByteArray> payloads;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        payloads.insert(it.key(), QJsonDocument(it.value().toJson()).toJson(QJsonDocument::Compact));
    }
    replaceProviderPayloads(kind, payloads);
}

} // namespace larkspire
