#pragma once

// Where the traffic records live: the rows of kind "traffic" in the local
// database, or, when the database could not be opened, the JSON file
// ("Larkspire/Traffic.json" in the user's data folder: provider identifier
// to record, at most 1 MiB). A file left by an earlier version is imported
// into the database once and then removed. A file that exists but cannot be
// read while there is no database is never written over. Main thread only.

#include "TrafficRecord.h"

#include <QMap>
#include <QString>

#include <exception>
#include <functional>

namespace larkspire {

class LocalDataStore;

class TrafficHistoryStore {
public:
    using Records = QMap<QString, TrafficRecord>;

    class RemovalFailure : public std::exception {
    public:
        explicit RemovalFailure(QString reason) : reason_(std::move(reason)) { }
        const QString& reason() const { return reason_; }
        const char* what() const noexcept override { return "the traffic history file could not be removed"; }

    private:
        QString reason_;
    };

    static constexpr int maximumFileBytes = 1048576;
    static constexpr int maximumRecordsAtStart = 10;

    struct Loaded {
        Records records;
        // Reading the rows or the file failed; nothing was removed.
        bool failed = false;
    };

    enum class StoreOutcome {
        stored,
        // The file store refused: the file could not be read at start, or the records are over 1 MiB.
        refused,
        // The database or the file system failed.
        failed,
    };

    // `file` empty: "Larkspire/Traffic.json" in the user's data folder.
    TrafficHistoryStore(QString file, LocalDataStore* dataStore, std::function<QDateTime()> now);

    static QString defaultFile();
    const QString& file() const { return file_; }

    // The stored records, the file imported when the database holds none, and
    // the file removed once the database holds what it had.
    Loaded load();
    // Stores `records` as the whole set.
    StoreOutcome store(const Records& records);
    // Removes the file, when there is one; throws RemovalFailure when it stays.
    void removeFile();

private:
    bool isValidSet(const Records& records) const;
    std::optional<Records> readFile() const;

    QString file_;
    LocalDataStore* dataStore_;
    std::function<QDateTime()> now_;
    bool loadFailed_ = false;
};

} // namespace larkspire
