#pragma once

// The failure of a local database operation: which step failed, SQLite's (or
// the store's own) text, and what kind of trouble it was, so that callers can
// tell a damaged or foreign file from a busy or unwritable one.

#include <QString>

#include <exception>
#include <string>

namespace larkspire {

class LocalDataStoreError : public std::exception {
public:
    enum class Kind {
        databaseOpenFailed, // opening failed, or no connection is open
        schemaFailed, // a statement list, a transaction step, or a schema newer than ours
        queryFailed, // a prepared statement failed, or an argument was refused
    };

    enum class Reason {
        general,
        notADatabase, // the file holds something other than a database
        corrupt, // the database or its write-ahead log is damaged
        newerSchema, // the file was written by a newer build
        notWritable, // the folder or the file cannot be written
        locked, // another connection holds the database longer than the busy time-out
    };

    LocalDataStoreError(Kind kind, QString text, Reason reason = Reason::general);

    static LocalDataStoreError databaseClosed();

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    Reason reason() const { return reason_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

    // Equal when the kind and the text are.
    bool operator==(const LocalDataStoreError& other) const { return kind_ == other.kind_ && text_ == other.text_; }

    // The reason SQLite's primary result code stands for.
    static Reason reasonForSqliteCode(int code);

private:
    Kind kind_;
    QString text_;
    Reason reason_;
    std::string utf8_;
};

} // namespace larkspire
