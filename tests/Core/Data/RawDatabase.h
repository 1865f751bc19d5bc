#pragma once

// Direct SQLite access for the tests: builds old and broken files, and reads
// back what the store wrote, independently of the store's own code.

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

namespace larkspire::testing {

class RawDatabase {
public:
    explicit RawDatabase(const QString& path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &database_) != SQLITE_OK) {
            throw std::runtime_error("could not open the test database");
        }
    }
    ~RawDatabase() { sqlite3_close(database_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Returns SQLite's result code; the tests' own SQL is fixed text.
    int execute(const char* sql) { return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr); }

    // Every row of the query, its columns joined by "|".
    QStringList rows(const char* sql)
    {
        QStringList result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(database_));
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList columns;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            result << columns.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
        return result;
    }

    QString value(const char* sql)
    {
        const QStringList all = rows(sql);
        return all.isEmpty() ? QString() : all.first();
    }

    sqlite3* handle() const { return database_; }

private:
    sqlite3* database_ = nullptr;
};

} // namespace larkspire::testing
