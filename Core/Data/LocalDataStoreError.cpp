/*
 * Builds the store's exception, keeping a UTF-8 copy of its text for what(), and sorts SQLite
 * result codes into reasons callers can branch on.
 */
#include "Core/Data/LocalDataStoreError.h"

#include <sqlite3.h>

namespace larkspire {

// utf8_ is made from text_, as the parameter is already moved from, so text_ must stay declared
// before it.
LocalDataStoreError::LocalDataStoreError(Kind kind, QString text, Reason reason)
    : kind_(kind), text_(std::move(text)), reason_(reason), utf8_(text_.toStdString())
{
}

LocalDataStoreError LocalDataStoreError::databaseClosed()
{
    return LocalDataStoreError(Kind::databaseOpenFailed, QStringLiteral("Database is closed"));
}

LocalDataStoreError::Reason LocalDataStoreError::reasonForSqliteCode(int code)
{
    // The low byte is the primary code: the extended SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // SQLITE_BUSY, hence locked.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return Reason::notADatabase;
    case SQLITE_CORRUPT:
        return Reason::corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Reason::locked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return Reason::notWritable;
    default:
        return Reason::general;
    }
}

} // namespace larkspire
