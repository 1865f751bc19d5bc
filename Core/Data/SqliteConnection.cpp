#include "Core/Data/SqliteConnection.h"

#include "Core/Data/LocalDataStoreError.h"

#include <QDeadlineTimer>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace larkspire {

namespace {

constexpr int busyTimeoutMilliseconds = 1000;

// At its first read SQLite gives each connection a block of 20 page slots,
// sized by the cache size in force then: for the store, whose cache size can
// only be set once the file's first page is read, 20 of its 32 KiB pages,
// held for the connection's life. Without the block each connection's cache
// takes its pages one at a time, up to the size the connection sets. This
// holds only if set before SQLite starts, at the process's first connection.
[[maybe_unused]] const int pageCacheWithoutFirstBlock = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);

} // namespace

SqliteConnection::SqliteConnection(const QString& path, Access access)
{
    const int flags = access == Access::readOnly ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
            | SQLITE_OPEN_FULLMUTEX
            // The program's own file is never reached through a link.
            | SQLITE_OPEN_NOFOLLOW;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &database_, flags, nullptr);
    if (result != SQLITE_OK) {
        const QString text
            = database_ ? QString::fromUtf8(sqlite3_errmsg(database_)) : QStringLiteral("sqlite3_open failed");
        sqlite3_close(database_);
        database_ = nullptr;
        throw LocalDataStoreError(
            LocalDataStoreError::Kind::databaseOpenFailed, text, LocalDataStoreError::reasonForSqliteCode(result));
    }
    sqlite3_extended_result_codes(database_, 1);
    sqlite3_busy_timeout(database_, busyTimeoutMilliseconds);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(database_);
}

void SqliteConnection::execute(const char* script)
{
    char* message = nullptr;
    const int result = sqlite3_exec(database_, script, nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QStringLiteral("SQLite error");
        sqlite3_free(message);
        throw LocalDataStoreError(
            LocalDataStoreError::Kind::schemaFailed, text, LocalDataStoreError::reasonForSqliteCode(result));
    }
}

void SqliteConnection::useWriteAheadLog()
{
    // Two connections switching one file at once each hold the read lock the
    // other must see go, so SQLite fails one of them at once instead of
    // letting it wait: that one tries again within the busy timeout.
    const QDeadlineTimer deadline(busyTimeoutMilliseconds);
    for (;;) {
        try {
            execute("PRAGMA journal_mode = WAL;");
            return;
        } catch (const LocalDataStoreError& error) {
            if (error.reason() != LocalDataStoreError::Reason::locked || deadline.hasExpired()) {
                throw;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void SqliteConnection::limitWriteAheadLog(qint64 checkpointBytes, qint64 keptBytes)
{
    const qint64 pageBytes = std::max<qint64>(integer("PRAGMA page_size;"), 512);
    sqlite3_wal_autocheckpoint(database_, static_cast<int>(std::max<qint64>(checkpointBytes / pageBytes, 1)));
    // Two numbers of the program's own, never outside input.
    const QByteArray limit = "PRAGMA journal_size_limit = " + QByteArray::number(keptBytes) + ';';
    integer(limit.constData());
}

qint64 SqliteConnection::integer(const char* query)
{
    SqliteStatement statement = prepare(query);
    if (!statement.step()) {
        throw LocalDataStoreError(LocalDataStoreError::Kind::queryFailed, QString::fromUtf8(sqlite3_errmsg(database_)));
    }
    return statement.integer(0);
}

void SqliteConnection::inTransaction(const std::function<void()>& work)
{
    runTransaction("BEGIN IMMEDIATE;", work);
}

void SqliteConnection::inReadTransaction(const std::function<void()>& work)
{
    runTransaction("BEGIN DEFERRED;", work);
}

void SqliteConnection::runTransaction(const char* begin, const std::function<void()>& work)
{
    execute(begin);
    try {
        work();
        execute("COMMIT;");
    } catch (...) {
        sqlite3_exec(database_, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteConnection::isReadOnly() const
{
    return sqlite3_db_readonly(database_, "main") == 1;
}

} // namespace larkspire
