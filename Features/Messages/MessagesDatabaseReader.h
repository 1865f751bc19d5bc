#pragma once

// Reads incoming messages from the Messages app's database ("chat.db" in
// ~/Library/Messages), strictly read-only, one connection per read (1000 ms
// busy time-out): received ordinary messages only (no reactions, system items
// or group actions), each with its text, attachments, sender and chat.
// Failures are logged and answered with nothing; a batch is all or nothing.
// Holds no state. Linux has no such database: there is none to find.

#include "MessagesAttachmentReader.h"
#include "MessagesContactResolver.h"
#include "MessagesMessage.h"

#include <memory>
#include <optional>

namespace larkspire {

class SqliteConnection;
class SqliteStatement;

class MessagesDatabaseReader {
public:
    // Far more than the notch shows; a message of any length is read, but only this much of it is kept.
    static constexpr int maximumTextCharacters = 4096;

    // `databasePath`: a file to read instead of ~/Library/Messages/chat.db.
    MessagesDatabaseReader(
        std::shared_ptr<const MessagesContactResolver> contacts, std::optional<QString> databasePath = std::nullopt);

    std::optional<QString> databasePath() const;
    // The highest received row of any kind; 0 without any.
    std::optional<qint64> latestRowID() const;
    std::optional<QList<MessagesMessage>> messages(qint64 after) const;
    std::optional<MessagesMessage> message(qint64 rowID) const;

    // A stored date: seconds since 2001-01-01 UTC, or nanoseconds when its magnitude is above 1e10.
    static QDateTime receivedDate(double stored);

private:
    template <typename Result, typename Read> Result readDatabase(Read read) const;
    std::optional<QList<MessagesMessage>> readMessages(const char* predicate, qint64 rowID) const;
    MessagesMessage messageFromRow(const SqliteStatement& row, SqliteConnection& database) const;

    std::shared_ptr<const MessagesContactResolver> contacts_;
    std::optional<QString> databasePathOverride_;
};

} // namespace larkspire
