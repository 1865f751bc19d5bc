/*
 * Reads received messages from the Messages SQLite database and builds a MessagesMessage from each
 * row. The public reads go through readDatabase(), which opens a read-only connection for that one
 * call and turns SQLite errors into a log line and nullopt. messages() and message() share one
 * query and differ in its predicate; messageFromRow() then joins the decoded text, sender,
 * attachments and conversation. Callers can pass the result of latestRowID() to messages() to get
 * just what arrived later.
 */
#include "MessagesDatabaseReader.h"
#include "Foundation/UtcZone.h"

#include "MessagesAttributedBodyDecoder.h"

#include "Core/Data/LocalDataStoreError.h"
#include "Core/Data/SqliteConnection.h"
#include "Foundation/Logging.h"
#include "Foundation/PerceivedCharacters.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcMessagesReader, "larkspire.feature.messages")

namespace {

const char* const latestMessagesRowIDQuery = "SELECT COALESCE(MAX(ROWID), 0)\nFROM message\nWHERE is_from_me = 0;";
// messageFromRow() reads these columns by position, 0 to 7. The left joins keep a message that has
// no handle or chat. The last column is 1 when the chat has more than one handle, and 0 for a
// message without a chat.
const char* const messagesQueryHead
    = "SELECT\n    m.ROWID,\n    m.text,\n    m.attributedBody,\n    m.date,\n    h.id,\n    c.chat_identifier,\n"
      "    c.display_name,\n    CASE\n        WHEN (\n            SELECT COUNT(*)\n            FROM chat_handle_join "
      "AS chj\n"
      "            WHERE chj.chat_id = c.ROWID\n        ) > 1\n        THEN 1\n        ELSE 0\n    END\n"
      "FROM message AS m\nLEFT JOIN handle AS h\n    ON h.ROWID = m.handle_id\nLEFT JOIN chat_message_join AS cmj\n"
      "    ON cmj.message_id = m.ROWID\nLEFT JOIN chat AS c\n    ON c.ROWID = cmj.chat_id\nWHERE\n    ";
// Leaves out sent messages, rows that refer to another message, and rows with a non-zero item or
// group action type; NULL counts as zero there. Grouping by ROWID gives one row for a message
// linked to several chats.
const char* const messagesQueryTail
    = "\n    AND m.is_from_me = 0\n    AND NULLIF(m.associated_message_guid, '') IS NULL\n"
      "    AND COALESCE(m.item_type, 0) = 0\n    AND COALESCE(m.group_action_type, 0) = 0\n"
      "GROUP BY m.ROWID\nORDER BY m.ROWID ASC;";

void logMessagesFailure(const char* message, const QString& sqliteText)
{
    qCWarning(lcMessagesReader).noquote()
        << message << ":" << (sqliteText.isEmpty() ? QStringLiteral("Unknown Messages database error") : sqliteText);
}

} // namespace

MessagesDatabaseReader::MessagesDatabaseReader(
    std::shared_ptr<const MessagesContactResolver> contacts, std::optional<QString> databasePath)
    : contacts_(std::move(contacts)), databasePathOverride_(std::move(databasePath))
{
}

std::optional<QString> MessagesDatabaseReader::databasePath() const
{
    const QString path = databasePathOverride_.value_or(QDir::homePath() + QStringLiteral("/Library/Messages/chat.db"));
    return QFileInfo::exists(path) ? std::optional<QString>(path) : std::nullopt;
}

QDateTime MessagesDatabaseReader::receivedDate(double stored)
{
    // The column may hold seconds or nanoseconds, told apart by size: 700000000000000000 is over
    // 1e10 and is divided to 700000000 seconds, while a stored 700000000 is used as it is.
    const double seconds = std::abs(stored) > 1e10 ? stored / 1e9 : stored;
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), utcZone());
    return reference.addMSecs(qint64(std::llround(seconds * 1000.0)));
}

// One read on a connection of its own. `read` names the step it is at in
// `failure`, which is what gets logged when SQLite fails.
template <typename Result, typename Read> Result MessagesDatabaseReader::readDatabase(Read read) const
{
    const std::optional<QString> path = databasePath();
    if (!path) {
        qCWarning(lcMessagesReader) << "Messages database was not found";
        return std::nullopt;
    }
    // Opening is the first step that can throw; `read` replaces the text as it goes on.
    const char* failure = "Could not open Messages database";
    try {
        SqliteConnection database(*path, SqliteConnection::Access::readOnly);
        return read(database, failure);
    } catch (const LocalDataStoreError& error) {
        logMessagesFailure(failure, error.text());
        return std::nullopt;
    }
}

std::optional<qint64> MessagesDatabaseReader::latestRowID() const
{
    return readDatabase<std::optional<qint64>>([](SqliteConnection& database, const char*& failure) {
        failure = "Could not read latest Messages RowID";
        SqliteStatement statement = database.prepare(latestMessagesRowIDQuery);
        // MAX without GROUP BY gives one row even for an empty table, where COALESCE makes it 0.
        // No row at all is therefore a failure, not an empty database.
        if (!statement.step()) {
            logMessagesFailure(failure, QString());
            return std::optional<qint64>();
        }
        return std::optional<qint64>(statement.integer(0));
    });
}

std::optional<QList<MessagesMessage>> MessagesDatabaseReader::messages(qint64 after) const
{
    // An empty list means nothing newer, while nullopt means the read failed.
    return readMessages("m.ROWID > ?", after);
}

std::optional<MessagesMessage> MessagesDatabaseReader::message(qint64 rowID) const
{
    const std::optional<QList<MessagesMessage>> found = readMessages("m.ROWID = ?", rowID);
    // A failed read and an unknown rowID both end as nullopt here.
    return found && !found->isEmpty() ? std::optional<MessagesMessage>(found->constFirst()) : std::nullopt;
}

std::optional<QList<MessagesMessage>> MessagesDatabaseReader::readMessages(const char* predicate, qint64 rowID) const
{
    return readDatabase<std::optional<QList<MessagesMessage>>>([&](SqliteConnection& database, const char*& failure) {
        failure = "Could not prepare Messages query";
        // The predicate is joined in as SQL text, so it must be a literal from this file with
        // exactly one placeholder; the value itself is bound.
        const QByteArray query = QByteArray(messagesQueryHead) + predicate + messagesQueryTail;
        SqliteStatement statement = database.prepare(query.constData());
        failure = "Could not bind Messages RowID";
        statement.bind(1, rowID);
        failure = "Could not read Messages rows";
        QList<MessagesMessage> messages;
        while (statement.step()) {
            // This runs the attachment query on the same connection while this statement is still
            // being stepped, which SQLite allows. A failure in that query is caught there and
            // costs the message its attachments, not the whole read.
            messages.append(messageFromRow(statement, database));
        }
        return std::optional<QList<MessagesMessage>>(messages);
    });
}

MessagesMessage MessagesDatabaseReader::messageFromRow(const SqliteStatement& row, SqliteConnection& database) const
{
    MessagesMessage message;
    message.rowID = row.integer(0);
    const std::optional<QByteArray> body = row.isNull(2) ? std::nullopt : std::optional<QByteArray>(row.blob(2));
    // Text goes in before the attachments, so it is the first part when there is any.
    if (const std::optional<QString> text = MessagesAttributedBodyDecoder::decode(row.text(1), body)) {
        message.parts.append(PerceivedCharacters::prefix(*text, maximumTextCharacters));
    }
    const QString handle = row.text(4).value_or(QString());
    // A message without a handle keeps the default sender, and the contacts are not asked.
    message.sender = handle.isEmpty() ? MessagesSender {} : contacts_->sender(handle);
    for (const MessagesAttachment& attachment : MessagesAttachmentReader::attachments(message.rowID, database)) {
        message.parts.append(attachment);
    }
    const std::optional<QString> chat = row.text(5);
    const std::optional<QString> chatName = row.text(6);
    if (chat || chatName) {
        message.conversation = MessagesConversation {chatName, row.integer(7) != 0};
    }
    // A double near 7e17 is exact to within 128 ns, far finer than the milliseconds kept.
    message.receivedDate = receivedDate(row.real(3));
    return message;
}

} // namespace larkspire
