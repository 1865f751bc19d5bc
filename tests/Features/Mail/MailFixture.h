/*
 * Builds a small SQLite copy of Mail's index for tests and fills it with messages. The index class
 * creates the file and tables once, then opens a short-lived connection for each added message;
 * the same insertion SQL can also be handed to another process that writes to the index. The home
 * class points HOME at a temporary folder and creates the index there only when the first mail is
 * received, so code that looks Mail up through HOME finds the test's data.
 */
#pragma once

// An envelope index as Mail keeps it, in WAL mode, under a home folder of the
// test's own (~/Library/Mail/V<n>/MailData/Envelope Index), with the tables
// and columns the reader relies on.

#include "Core/Data/SqliteConnection.h"
#include "Support/TemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QString>

#include <optional>

namespace larkspire::testing {

// Holds only the path and no open connection, so other readers and writers can come and go on the
// file. The temporary home must outlive it.
class MailEnvelopeIndex {
public:
    // SQLite creates a missing file but not its folders, so the folder is made first. A second
    // fixture over the same path keeps the rows already there, because the schema skips tables and
    // mailboxes that exist.
    explicit MailEnvelopeIndex(const QString& home, const QString& version = QStringLiteral("V10"))
        : path_(home + QStringLiteral("/Library/Mail/") + version + QStringLiteral("/MailData/Envelope Index"))
    {
        QDir().mkpath(QFileInfo(path_).path());
        SqliteConnection database(path_);
        database.execute(schema);
    }

    // WAL mode is stored in the database file, so later connections use it without asking. The
    // reader's tests count mailboxes 1 and 4 as inboxes, while 2 and 3 are there to be left out.
    static constexpr const char* schema = R"(
        PRAGMA journal_mode = WAL;
        CREATE TABLE IF NOT EXISTS mailboxes (ROWID INTEGER PRIMARY KEY, url TEXT);
        CREATE TABLE IF NOT EXISTS messages (ROWID INTEGER PRIMARY KEY, global_message_id INTEGER, sender INTEGER,
            subject INTEGER, summary INTEGER, date_received INTEGER, mailbox INTEGER, deleted INTEGER DEFAULT 0);
        CREATE TABLE IF NOT EXISTS message_global_data (ROWID INTEGER PRIMARY KEY, message_id_header TEXT);
        CREATE TABLE IF NOT EXISTS addresses (ROWID INTEGER PRIMARY KEY, address TEXT);
        CREATE TABLE IF NOT EXISTS subjects (ROWID INTEGER PRIMARY KEY, subject TEXT);
        CREATE TABLE IF NOT EXISTS summaries (ROWID INTEGER PRIMARY KEY, summary TEXT);
        INSERT OR IGNORE INTO mailboxes VALUES (1, 'imap://ann@example.com/INBOX/');
        INSERT OR IGNORE INTO mailboxes VALUES (2, 'imap://ann@example.com/Sent');
        INSERT OR IGNORE INTO mailboxes VALUES (3, 'imap://ann@example.com/INBOX/Receipts');
        INSERT OR IGNORE INTO mailboxes VALUES (4, 'local://Inbox');
    )";

    const QString& path() const { return path_; }

    // The SQL that adds one message with id `rowID` (its sender, subject and preview rows share the id).
    static QString insertion(qint64 rowID, const QString& sender, const QString& subject,
        const std::optional<QString>& summary, int mailbox = 1, bool deleted = false)
    {
        // Doubles single quotes so that the text stays one SQL literal: O'Brien becomes
        // 'O''Brien'. A null string becomes an empty literal, not NULL.
        const auto quoted = [](const QString& text) -> QString {
            return QStringLiteral("'") + QString(text).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
        };
        // The messages row comes last, after the rows it points to. The first arg fills every %1
        // with the row id, the five texts then take %2 to %6, and the numbers take %7 to %9.
        // Without a preview, %5 becomes empty and %6 becomes NULL. Row 1 gets the date 1700000001.
        return QStringLiteral("INSERT INTO message_global_data VALUES (%1, %2);"
                              "INSERT INTO addresses VALUES (%1, %3);"
                              "INSERT INTO subjects VALUES (%1, %4);"
                              "%5"
                              "INSERT INTO messages VALUES (%1, %1, %1, %1, %6, %7, %8, %9);")
            .arg(rowID)
            .arg(quoted(QStringLiteral("<m%1@example.com>").arg(rowID)), quoted(sender), quoted(subject),
                summary ? QStringLiteral("INSERT INTO summaries VALUES (%1, %2);").arg(rowID).arg(quoted(*summary))
                        : QString(),
                summary ? QString::number(rowID) : QStringLiteral("NULL"))
            .arg(1700000000 + rowID)
            .arg(mailbox)
            .arg(deleted ? 1 : 0);
    }

    // The row id must be new to the index, since the inserts are plain and the id is the primary
    // key of each table. The connection closes on return.
    void add(qint64 rowID, const QString& sender, const QString& subject, const std::optional<QString>& summary,
        int mailbox = 1, bool deleted = false) const
    {
        SqliteConnection database(path_);
        database.execute(insertion(rowID, sender, subject, summary, mailbox, deleted).toUtf8().constData());
    }

private:
    QString path_;
};

// A home folder of the test's own for as long as it lives, holding Mail's index once a mail arrives.
class MailHome {
public:
    // The old HOME is saved before the body replaces it, and the folder, declared first, already
    // exists by then. HOME belongs to the whole process, so the destructor puts it back before the
    // members, and with them the folder, are destroyed.
    MailHome() : saved_(qgetenv("HOME")) { qputenv("HOME", folder_.path().toLocal8Bit()); }
    ~MailHome() { qputenv("HOME", saved_); }
    // A copy would restore HOME a second time when it is destroyed, so copying is ruled out.
    MailHome(const MailHome&) = delete;
    MailHome& operator=(const MailHome&) = delete;

    // A new inbox mail received a minute ago, as Mail writes it.
    void receive(qint64 rowID, const QString& sender, const QString& subject, const QString& summary)
    {
        // Until the first mail this home has no index at all.
        if (!index_) {
            index_.emplace(folder_.path());
        }
        index_->add(rowID, sender, subject, summary);
        // The insertion gives a fixed date long past, so the row is then moved to 60 seconds
        // before now.
        SqliteConnection(index_->path())
            .execute(QStringLiteral("UPDATE messages SET date_received = %1 WHERE ROWID = %2;")
                    .arg(QDateTime::currentSecsSinceEpoch() - 60)
                    .arg(rowID)
                    .toUtf8()
                    .constData());
    }

private:
    TemporaryFolder folder_;
    QByteArray saved_;
    std::optional<MailEnvelopeIndex> index_;
};

} // namespace larkspire::testing
