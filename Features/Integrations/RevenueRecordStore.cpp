/*
 * Loads and saves the revenue records, in the database when there is one and otherwise in a single
 * JSON file. With a database, load() also takes over the records of an existing file and then
 * deletes it. Both sources end in checked(), which accepts the whole set or none of it. Without a
 * database, load() should come before persist(), since a file that could not be read blocks later
 * writes.
 */
#include "RevenueRecordStore.h"

#include "ExactJson.h"

#include "Core/Data/LocalDataStore.h"
#include "Foundation/BoundedFileReader.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace larkspire {

namespace {

const QString recordKind = QStringLiteral("revenue");

// Each record must be valid for the key it is stored under, so a record filed under another
// account's id fails the whole set.
std::optional<RevenueRecords> checked(RevenueRecords records, const QDateTime& now)
{
    if (records.size() > RevenueRecordStore::maximumRecords) {
        return std::nullopt;
    }
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (!it.value().isValid(it.key(), now)) {
            return std::nullopt;
        }
    }
    return records;
}

} // namespace

// A null database selects the file for all loading and saving. The store does not own the
// database, which must outlive it.
RevenueRecordStore::RevenueRecordStore(LocalDataStore* database, QString filePath)
    : database_(database), filePath_(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
}

QString RevenueRecordStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Larkspire/Revenue.json");
}

QByteArray RevenueRecordStore::encode(const RevenueRecords& records)
{
    QCborMap map;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        map.insert(it.key(), it.value().toJson());
    }
    return ExactJson::write(map);
}

std::optional<RevenueRecords> RevenueRecordStore::decode(const QByteArray& json, const QDateTime& now)
{
    const std::optional<QCborValue> document = ExactJson::parse(json);
    if (!document || !document->isMap()) {
        return std::nullopt;
    }
    RevenueRecords records;
    for (const auto& [key, value] : document->toMap()) {
        std::optional<RevenueRecord> record = RevenueRecord::fromJson(value);
        // One bad entry gives up the whole document, so the caller never gets part of the accounts
        // as if they were all.
        if (!key.isString() || !record) {
            return std::nullopt;
        }
        records.insert(key.toString(), std::move(*record));
    }
    return checked(std::move(records), now);
}

RevenueRecordStore::Loaded RevenueRecordStore::load(const QDateTime& now)
{
    Loaded loaded;
    // A failed database read returns before the file is looked at, so the file stays in place for
    // a later load.
    if (database_) {
        std::optional<RevenueRecords> stored = loadDatabase(now);
        if (!stored) {
            loaded.failed = true;
            return loaded;
        }
        loaded.records = std::move(*stored);
    }
    if (loaded.records.isEmpty() && QFileInfo::exists(filePath_)) {
        std::optional<RevenueRecords> file = loadFile(now);
        // persist() returns a value when it fails, so this branch covers an unreadable file and a
        // failed copy into the database. fileFailed_ is set only without a database: it keeps
        // persist() from overwriting a file whose contents could not be read.
        if (!file || (database_ && persist(*file))) {
            fileFailed_ = !database_;
            loaded.failed = true;
            return loaded;
        }
        loaded.records = std::move(*file);
    }
    // Reached once the database holds the file's records or already had its own, in which case the
    // file's are dropped unread. If the file cannot be deleted, the load is marked failed but
    // still returns its records.
    if (database_ && QFileInfo::exists(filePath_) && !QFile::remove(filePath_)) {
        loaded.failed = true;
    }
    return loaded;
}

std::optional<RevenueRecords> RevenueRecordStore::loadDatabase(const QDateTime& now)
{
    QMap<QString, QByteArray> payloads;
    // The database reports failure by exception; here it becomes an empty result, which load()
    // turns into its failed mark.
    try {
        payloads = database_->providerPayloads(recordKind);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Counted before parsing, so an oversized set costs no decoding.
    if (payloads.size() > maximumRecords) {
        return std::nullopt;
    }
    RevenueRecords records;
    for (auto it = payloads.cbegin(); it != payloads.cend(); ++it) {
        const std::optional<QCborValue> document = ExactJson::parse(it.value());
        std::optional<RevenueRecord> record = document ? RevenueRecord::fromJson(*document) : std::nullopt;
        if (!record) {
            return std::nullopt;
        }
        records.insert(it.key(), std::move(*record));
    }
    return checked(std::move(records), now);
}

std::optional<RevenueRecords> RevenueRecordStore::loadFile(const QDateTime& now)
{
    const BoundedFileReader::Result file = BoundedFileReader::read(filePath_, maximumFileBytes);
    return file.isRead() ? decode(file.contents, now) : std::nullopt;
}

// An empty result means the records were stored; a value is the reason they were not.
std::optional<ProviderFailure> RevenueRecordStore::persist(const RevenueRecords& records)
{
    if (database_) {
        QMap<QString, QByteArray> payloads;
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            // Each account is a payload of its own here, while encode() puts them all into one
            // document for the file.
            payloads.insert(it.key(), ExactJson::write(it.value().toJson()));
        }
        try {
            database_->replaceProviderPayloads(recordKind, payloads);
        } catch (const std::exception& failure) {
            return LocalFailure {QString::fromUtf8(failure.what())};
        }
        return std::nullopt;
    }
    if (fileFailed_) {
        return ProviderError::invalidResponse;
    }
    const QByteArray bytes = encode(records);
    // The same limit loadFile() reads by, so a file too large to load again is not written, and
    // the previous one stays.
    if (bytes.size() > maximumFileBytes) {
        return ProviderError::invalidResponse;
    }
    // The folder comes first, as there may be none before the first save.
    if (!OwnerOnlyFiles::createFolder(QFileInfo(filePath_).absolutePath())
        || !OwnerOnlyFiles::writeAtomically(filePath_, bytes)) {
        return LocalFailure {QStringLiteral("Could not write ") + filePath_};
    }
    return std::nullopt;
}

bool RevenueRecordStore::removeFile()
{
    // A file that is already absent counts as removed. The database is not touched.
    return !QFileInfo::exists(filePath_) || QFile::remove(filePath_);
}

} // namespace larkspire
