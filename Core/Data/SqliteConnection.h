#pragma once

// An open SQLite connection (read-write, create, serialised mode, 1000 ms
// busy time-out), closed when the object goes. The read-only form opens an
// existing file of another program and never writes to it. Statement lists run through
// execute() and fail as schemaFailed; prepared statements fail as queryFailed.

#include "Core/Data/SqliteStatement.h"

#include <QString>

#include <functional>

struct sqlite3;

namespace larkspire {

class SqliteConnection {
public:
    enum class Access { readWrite, readOnly };

    // Throws LocalDataStoreError::databaseOpenFailed.
    explicit SqliteConnection(const QString& path, Access access = Access::readWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs fixed SQL text, one or more statements, that carries no values.
    void execute(const char* script);
    // The first column of the first row of a query.
    qint64 integer(const char* query);
    SqliteStatement prepare(const char* sql) { return SqliteStatement(database_, sql); }
    // "BEGIN IMMEDIATE;", the work, "COMMIT;"; on any failure "ROLLBACK;"
    // (its own failure ignored) and the first error is rethrown.
    void inTransaction(const std::function<void()>& work);
    // The same with "BEGIN DEFERRED;": the reads of the work see one snapshot
    // of the file, and SQLite takes its read lock once instead of per statement.
    void inReadTransaction(const std::function<void()>& work);
    bool isReadOnly() const;
    // Puts the file in write-ahead-log mode, which it keeps.
    void useWriteAheadLog();
    // Checkpoints once the log holds `checkpointBytes` of pages, and cuts a
    // log that grew past `keptBytes` back to that size once it is checkpointed.
    void limitWriteAheadLog(qint64 checkpointBytes, qint64 keptBytes);

private:
    void runTransaction(const char* begin, const std::function<void()>& work);

    sqlite3* database_ = nullptr;
};

} // namespace larkspire
