#pragma once

// One prepared SQLite statement, finalised on every path. Values only ever
// reach SQL through the bind() overloads (1-based positions); failures throw
// LocalDataStoreError::queryFailed with SQLite's message for the connection.

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace larkspire {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int position, const QString& text);
    SqliteStatement& bind(int position, const std::optional<QString>& text);
    SqliteStatement& bind(int position, double value);
    SqliteStatement& bind(int position, int value);
    SqliteStatement& bind(int position, qint64 value);
    SqliteStatement& bind(int position, const QByteArray& blob);
    SqliteStatement& bind(int position, const std::optional<QByteArray>& blob);
    SqliteStatement& bindNull(int position);

    // True while a row is available, false once the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready to run again with new bindings.
    void reset();

    bool isNull(int column) const;
    std::optional<QString> text(int column) const;
    QByteArray blob(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;

private:
    [[noreturn]] void fail() const;
    void check(int result) const;

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace larkspire
