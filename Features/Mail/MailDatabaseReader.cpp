/*
 * Reads inbox messages from the Mail application's SQLite index without writing to it. Each public
 * read passes a callback to `readDatabase`, which locates the file, opens a read-only connection
 * for that one call and turns a database error into the caller's failure value. The callbacks
 * record their current step for the log, and rows become messages in `mailMessageFromRow`. A
 * caller can take `latestRowID` as a starting mark and pass it to `messages` to receive only rows
 * with higher numbers.
 */
#include "MailDatabaseReader.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStoreError.h"
#include "Core/Data/SqliteConnection.h"
#include "Foundation/Logging.h"
#include "Foundation/PerceivedCharacters.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace larkspire {

LARKSPIRE_LOGGER(lcMailReader, "larkspire.feature.mail")

namespace {

// Covers undeleted messages of every mailbox, unlike the two queries below, which keep to inboxes.
const char* const latestRowIDQuery = "SELECT MAX(ROWID)\nFROM messages\nWHERE deleted = 0;";

// The column order is a contract with `mailMessageFromRow`, which reads by index 0 to 5. The inner
// join drops a message whose mailbox row is missing, while the left joins keep one that lacks a
// sender, subject or summary and give NULL there.
#define LARKSPIRE_MAIL_MESSAGE_COLUMNS                                                                                 \
    "SELECT\n    m.ROWID,\n    mgd.message_id_header,\n    m.date_received,\n    a.address,\n    s.subject,\n"         \
    "    sm.summary\nFROM messages AS m\nINNER JOIN mailboxes AS mb\n    ON mb.ROWID = m.mailbox\n"                    \
    "LEFT JOIN message_global_data AS mgd\n    ON mgd.ROWID = m.global_message_id\nLEFT JOIN addresses AS a\n"         \
    "    ON a.ROWID = m.sender\nLEFT JOIN subjects AS s\n    ON s.ROWID = m.subject\nLEFT JOIN summaries AS sm\n"      \
    "    ON sm.ROWID = m.summary\nWHERE\n"

// The bound is exclusive: with 40 bound, the first possible row is 41. Trailing slashes and letter
// case are evened out before the match, so a mailbox URL ending in "/INBOX/" passes and one ending
// in "/inbox-old" does not.
const char* const newMessagesQuery = LARKSPIRE_MAIL_MESSAGE_COLUMNS
    "    m.ROWID > ?\n    AND m.deleted = 0\n    AND LOWER(RTRIM(mb.url, '/')) LIKE '%/inbox'\nORDER BY m.ROWID ASC;";
const char* const oneMessageQuery = LARKSPIRE_MAIL_MESSAGE_COLUMNS
    "    m.ROWID = ?\n    AND m.deleted = 0\n    AND LOWER(RTRIM(mb.url, '/')) LIKE '%/inbox'\nLIMIT 1;";

#undef LARKSPIRE_MAIL_MESSAGE_COLUMNS

void logMailFailure(const char* message, const QString& sqliteText)
{
    qCWarning(lcMailReader).noquote() << message << ":"
                                      << (sqliteText.isEmpty() ? QStringLiteral("Unknown SQLite error") : sqliteText);
}

// Skips the first character and reads the rest as a number: "V10" gives 10, so it ranks above
// "V9", which a text comparison would reverse. A rest that is not a whole number, or overflows an
// int, gives 0.
int mailVersionNumber(const QString& name)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString rest = name.mid(1);
    return number.match(rest).hasMatch() ? rest.toInt() : 0;
}

MailMessage mailMessageFromRow(const SqliteStatement& row, const ContactLookup& contacts)
{
    MailMessage message;
    message.rowID = row.integer(0);
    message.messageIDHeader = row.text(1).value_or(QString());
    // The column is taken as whole seconds since the Unix epoch.
    message.receivedDate = QDateTime::fromSecsSinceEpoch(row.integer(2), utcZone());
    message.sender
        = PerceivedCharacters::prefix(row.text(3).value_or(QString()), MailDatabaseReader::maximumSenderCharacters);
    message.subject
        = PerceivedCharacters::prefix(row.text(4).value_or(QString()), MailDatabaseReader::maximumSubjectCharacters);
    // A NULL summary leaves the field at its default, whereas a NULL sender or subject becomes an
    // empty string.
    if (const std::optional<QString> summary = row.text(5)) {
        message.summary = PerceivedCharacters::prefix(*summary, MailDatabaseReader::maximumSummaryCharacters);
    }
    // Formatted from the sender after shortening, so both fields derive from the same text.
    message.senderInfo = MailSenderFormatter::format(message.sender, contacts);
    return message;
}

} // namespace

MailDatabaseReader::MailDatabaseReader(std::optional<QString> databasePath, ContactLookup contacts)
    : databasePathOverride_(std::move(databasePath)), contacts_(std::move(contacts))
{
}

std::optional<QString> MailDatabaseReader::discoverDatabase(const QString& homeFolder)
{
    const QDir mail(homeFolder + QStringLiteral("/Library/Mail"));
    const QStringList entries = mail.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    std::optional<QString> best;
    for (const QString& entry : entries) {
        // Only a strictly higher number replaces the candidate. The listing is unsorted, so
        // between equal numbers the first one listed wins.
        if (entry.startsWith(u'V') && (!best || mailVersionNumber(entry) > mailVersionNumber(*best))) {
            best = entry;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    // Only the highest-numbered entry is tried; if it has no index file, the result is none and
    // lower versions are not searched.
    const QString path = mail.filePath(*best + QStringLiteral("/MailData/Envelope Index"));
    return QFileInfo::exists(path) ? std::optional<QString>(path) : std::nullopt;
}

std::optional<QString> MailDatabaseReader::databasePath() const
{
    if (databasePathOverride_) {
        // A given path that does not exist yields none and does not fall back to discovery.
        return QFileInfo::exists(*databasePathOverride_) ? databasePathOverride_ : std::nullopt;
    }
    return discoverDatabase(QDir::homePath());
}

// One read on a connection of its own. `read` names the step it is at in
// `failure`, which is what gets logged when SQLite fails; no step: nothing.
template <typename Result, typename Read> Result MailDatabaseReader::readDatabase(Result failed, Read read) const
{
    const std::optional<QString> path = databasePath();
    if (!path) {
        qCWarning(lcMailReader) << "Mail database was not found";
        return failed;
    }
    // Passed to the callback by reference, so the handler below sees the last step set before the
    // throw. Until the callback changes it, a failure is logged as one of opening.
    const char* failure = "Could not open Mail database";
    try {
        SqliteConnection database(*path, SqliteConnection::Access::readOnly);
        return read(database, failure);
    } catch (const LocalDataStoreError& error) {
        if (failure) {
            logMailFailure(failure, error.text());
        }
        return failed;
    }
}

std::optional<qint64> MailDatabaseReader::latestRowID() const
{
    return readDatabase(std::optional<qint64>(), [](SqliteConnection& database, const char*& failure) {
        failure = "Could not prepare latest RowID query";
        SqliteStatement statement = database.prepare(latestRowIDQuery);
        failure = "Could not read latest RowID";
        if (!statement.step()) {
            // Ending without a row throws nothing, so this case has to log for itself.
            logMailFailure(failure, QString());
            return std::optional<qint64>();
        }
        // MAX over no rows still returns one row, holding NULL. That becomes 0, which keeps an
        // empty mailbox apart from a failed read, which gives none.
        return std::optional<qint64>(statement.isNull(0) ? 0 : statement.integer(0));
    });
}

QList<MailMessage> MailDatabaseReader::messages(qint64 after) const
{
    return readDatabase(QList<MailMessage>(), [&](SqliteConnection& database, const char*& failure) {
        failure = "Could not prepare messages query";
        SqliteStatement statement = database.prepare(newMessagesQuery);
        failure = "Could not bind the last processed RowID";
        statement.bind(1, after);
        // A failure in the middle gives nothing, never a part of the batch.
        failure = "Could not finish reading messages";
        QList<MailMessage> messages;
        // `mailMessageFromRow` reads the statement's current row, so each message is built before
        // the next step.
        while (statement.step()) {
            messages.append(mailMessageFromRow(statement, contacts_));
        }
        return messages;
    });
}

std::optional<MailMessage> MailDatabaseReader::message(qint64 rowID) const
{
    return readDatabase(std::optional<MailMessage>(), [&](SqliteConnection& database, const char*& failure) {
        failure = "Failed to prepare Mail message query";
        SqliteStatement statement = database.prepare(oneMessageQuery);
        failure = "Could not bind Mail message RowID";
        statement.bind(1, rowID);
        // From here a failure is no longer logged: an error while stepping returns none, just as a
        // message that is deleted, absent or outside an inbox does.
        failure = nullptr;
        return statement.step() ? std::optional<MailMessage>(mailMessageFromRow(statement, contacts_))
                                : std::optional<MailMessage>();
    });
}

} // namespace larkspire
