#pragma once

// Where the revenue records live: the local database (provider records of
// kind "revenue"), or, while it cannot be opened, the history file
// "Larkspire/Revenue.json" in the user's data folder. A history file found
// beside a database is imported once and deleted. A file that does not read
// is never overwritten.

#include "ProviderError.h"
#include "RevenueRecord.h"

#include <QString>

#include <optional>

namespace larkspire {

class LocalDataStore;

class RevenueRecordStore {
public:
    static constexpr int maximumRecords = 10;
    static constexpr qint64 maximumFileBytes = 1048576;

    // `database` may be null; `filePath` empty: the default history file.
    RevenueRecordStore(LocalDataStore* database, QString filePath);

    static QString defaultFilePath();
    const QString& filePath() const { return filePath_; }

    struct Loaded {
        RevenueRecords records;
        bool failed = false;
    };
    // Reads the stored records, checked for `now`; imports and deletes a history file.
    Loaded load(const QDateTime& now);
    // Replaces every stored record.
    std::optional<ProviderFailure> persist(const RevenueRecords& records);
    // Deletes the history file where there is one; false when that failed.
    bool removeFile();

    static QByteArray encode(const RevenueRecords& records);
    // None when the bytes do not decode or hold more than 10 records or an invalid one.
    static std::optional<RevenueRecords> decode(const QByteArray& json, const QDateTime& now);

private:
    std::optional<RevenueRecords> loadDatabase(const QDateTime& now);
    std::optional<RevenueRecords> loadFile(const QDateTime& now);

    LocalDataStore* database_;
    QString filePath_;
    bool fileFailed_ = false;
};

} // namespace larkspire
