/*
 * Wraps one SQLite statement: the constructor compiles the SQL, the bind overloads fill its
 * parameters and can be chained, step moves to a row, and the column readers read that row. A
 * failed prepare, bind or step ends in fail, which throws the connection's current error. The
 * connection is borrowed and must outlive the statement.
 */
#include "Core/Data/SqliteStatement.h"

#include "Core/Data/LocalDataStoreError.h"

#include <sqlite3.h>

namespace larkspire {

SqliteStatement::SqliteStatement(sqlite3* database, const char* sql) : database_(database)
{
    if (sqlite3_prepare_v2(database_, sql, -1, &statement_, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is released here.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        fail();
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

void SqliteStatement::fail() const
{
    const int code = sqlite3_errcode(database_);
    throw LocalDataStoreError(LocalDataStoreError::Kind::queryFailed, QString::fromUtf8(sqlite3_errmsg(database_)),
        LocalDataStoreError::reasonForSqliteCode(code));
}

void SqliteStatement::check(int result) const
{
    if (result != SQLITE_OK) {
        fail();
    }
}

SqliteStatement& SqliteStatement::bind(int position, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The length is in bytes, so "é" passes 2. SQLITE_TRANSIENT makes SQLite copy the text, since
    // utf8 is gone on return.
    check(sqlite3_bind_text(statement_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, const std::optional<QString>& text)
{
    return text ? bind(position, *text) : bindNull(position);
}

SqliteStatement& SqliteStatement::bindNull(int position)
{
    check(sqlite3_bind_null(statement_, position));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, double value)
{
    check(sqlite3_bind_double(statement_, position, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, int value)
{
    check(sqlite3_bind_int(statement_, position, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, qint64 value)
{
    check(sqlite3_bind_int64(statement_, position, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, const QByteArray& blob)
{
    // An empty array binds a zero-length blob, not NULL; NULL needs an absent optional or
    // bindNull.
    check(sqlite3_bind_blob(statement_, position, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, const std::optional<QByteArray>& blob)
{
    return blob ? bind(position, *blob) : bindNull(position);
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    fail();
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

void SqliteStatement::reset()
{
    // sqlite3_reset repeats the error of the last step, which step has already thrown, so its
    // result is ignored. It keeps the old bindings, hence the second call.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::optional<QString> SqliteStatement::text(int column) const
{
    if (isNull(column)) {
        return std::nullopt;
    }
    // The text is fetched before its size: fetching may convert the value to UTF-8, and the count
    // must match the converted form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column));
}

QByteArray SqliteStatement::blob(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // SQLite gives a null pointer for NULL and for a zero-length blob, so both come back as an
    // empty array.
    return bytes ? QByteArray(bytes, size) : QByteArray();
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

} // namespace larkspire
