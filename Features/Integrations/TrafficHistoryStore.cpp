/*
 * Loads and saves the traffic records, in the database when there is one and otherwise as one JSON
 * object with the map's keys. load asks the database first, turns to the file when no rows are
 * there, copies what it read into the database and then deletes the file; store replaces the whole
 * set. The two share loadFailed_, so without a database load has to run before store, or a file
 * that cannot be read could be overwritten.
 */
#include "TrafficHistoryStore.h"

#include "Core/Data/LocalDataStore.h"
#include "Foundation/BoundedFileReader.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace larkspire {

namespace {

const QString trafficKind = QStringLiteral("traffic");

} // namespace

TrafficHistoryStore::TrafficHistoryStore(QString file, LocalDataStore* dataStore, std::function<QDateTime()> now)
    : file_(file.isEmpty() ? defaultFile() : std::move(file)), dataStore_(dataStore), now_(std::move(now))
{
}

QString TrafficHistoryStore::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Larkspire/Traffic.json");
}

bool TrafficHistoryStore::isValidSet(const Records& records) const
{
    // One reading of the clock serves the whole set, so all records are judged against the same
    // time. Ten records can pass, eleven cannot.
    const QDateTime now = now_();
    return records.size() <= maximumRecordsAtStart
        && std::all_of(
            records.cbegin(), records.cend(), [&](const TrafficRecord& record) { return record.isValid(now); });
}

std::optional<TrafficHistoryStore::Records> TrafficHistoryStore::readFile() const
{
    const BoundedFileReader::Result file = BoundedFileReader::read(file_, maximumFileBytes);
    if (!file.isRead()) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.contents);
    if (!document.isObject()) {
        return std::nullopt;
    }
    Records records;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        std::optional<TrafficRecord> record
            = it.value().isObject() ? TrafficRecord::fromJson(it.value().toObject()) : std::nullopt;
        // One bad entry rejects the whole file, since a partial set would otherwise pass for the
        // full one and replace it.
        if (!record) {
            return std::nullopt;
        }
        records.insert(it.key(), std::move(*record));
    }
    return records;
}

TrafficHistoryStore::Loaded TrafficHistoryStore::load()
{
    Loaded loaded;
    const auto failure = [&] {
        // The flag matters only without a database, where store writes the file. Records already
        // placed in `loaded` are returned along with `failed`.
        loadFailed_ = dataStore_ == nullptr;
        loaded.failed = true;
        return loaded;
    };
    if (dataStore_) {
        try {
            Records stored = dataStore_->providerRecords<TrafficRecord>(trafficKind);
            if (!isValidSet(stored)) {
                return failure();
            }
            loaded.records = std::move(stored);
        } catch (const LocalDataStoreError&) {
            return failure();
        }
    }
    if (loaded.records.isEmpty() && QFileInfo::exists(file_)) {
        std::optional<Records> imported = readFile();
        if (!imported || !isValidSet(*imported)) {
            return failure();
        }
        loaded.records = std::move(*imported);
        if (dataStore_) {
            try {
                // Written before the file is deleted below: if this throws, the file stays and a
                // later load can try again.
                dataStore_->replaceProviderRecords(trafficKind, loaded.records);
            } catch (const LocalDataStoreError&) {
                return failure();
            }
        }
    }
    // Also reached when the database already had rows, so a removal that failed before is tried
    // again without a second import.
    if (dataStore_ && QFileInfo::exists(file_) && !QFile::remove(file_)) {
        return failure();
    }
    loadFailed_ = false;
    return loaded;
}

TrafficHistoryStore::StoreOutcome TrafficHistoryStore::store(const Records& records)
{
    if (dataStore_) {
        try {
            dataStore_->replaceProviderRecords(trafficKind, records);
            return StoreOutcome::stored;
        } catch (const LocalDataStoreError&) {
            return StoreOutcome::failed;
        }
    }
    if (loadFailed_) {
        return StoreOutcome::refused;
    }
    QJsonObject object;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        object.insert(it.key(), it.value().toJson());
    }
    const QByteArray data = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // The same limit readFile gives the reader; a larger file could be written but not loaded
    // again.
    if (data.size() > maximumFileBytes) {
        return StoreOutcome::refused;
    }
    if (!OwnerOnlyFiles::createFolder(QFileInfo(file_).absolutePath())
        || !OwnerOnlyFiles::writeAtomically(file_, data)) {
        return StoreOutcome::failed;
    }
    return StoreOutcome::stored;
}

void TrafficHistoryStore::removeFile()
{
    QFile file(file_);
    if (file.exists() && !file.remove()) {
        throw RemovalFailure(file.errorString());
    }
}

} // namespace larkspire
