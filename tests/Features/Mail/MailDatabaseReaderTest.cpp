/*
 * Checks how Mail's envelope index is found under a home folder, how its messages are read, and
 * how a raw sender becomes a name and address to show. Each reading test builds an index in a
 * temporary home, adds rows through the fixture's own connections and asks a reader over the same
 * path. The reader's answers separate an empty index, which gives row 0, from an unreadable one,
 * which gives no row at all. Discovery and sender formatting run as tables of cases, without any
 * database.
 */
#include "Features/Mail/MailDatabaseReader.h"
#include "Foundation/UtcZone.h"

#include "MailFixture.h"

#include "Support/LogRecorder.h"
#include "Support/TemporaryFolder.h"

#include <QFile>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

// The file stays empty, since discovery is judged here by the index's presence and not by its
// content. The function returns void because ASSERT_TRUE can only leave such a function.
void makeMailIndexFile(const QString& home, const QString& version)
{
    const QString folder = home + QStringLiteral("/Library/Mail/") + version + QStringLiteral("/MailData");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/Envelope Index"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// Versions are compared as numbers: V10 wins over V9, which would come last in text order. When
// the highest folder has no index the answer is nothing, even though V9 has one, so an outdated
// index is not picked up. Folders named V or Vx still count when they stand alone, while a
// lower-case v11 does not.
TEST(MailDatabaseDiscovery, takesTheHighestVersionFolderOnly)
{
    struct Case {
        const char* name;
        QStringList versions;
        // Those with an index file.
        QStringList withIndex;
        // The expected version folder, not the whole path; empty means that discovery must find
        // nothing.
        QString found;
    };
    const std::vector<Case> cases {
        {"highest", {u"V8"_s, u"V9"_s, u"V10"_s}, {u"V8"_s, u"V9"_s, u"V10"_s}, u"V10"_s},
        {"noFallBack", {u"V9"_s, u"V10"_s}, {u"V9"_s}, {}},
        {"bareV", {u"V"_s}, {u"V"_s}, u"V"_s},
        {"letters", {u"Vx"_s}, {u"Vx"_s}, u"Vx"_s},
        {"lowerCase", {u"v11"_s}, {u"v11"_s}, {}},
        {"none", {}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        larkspire::testing::TemporaryFolder home;
        // Every version folder is made first, so that one without an index still takes part in the
        // choice.
        for (const QString& version : test.versions) {
            QDir().mkpath(home.path() + QStringLiteral("/Library/Mail/") + version);
        }
        for (const QString& version : test.withIndex) {
            makeMailIndexFile(home.path(), version);
        }
        const std::optional<QString> found = MailDatabaseReader::discoverDatabase(home.path());
        if (test.found.isEmpty()) {
            EXPECT_EQ(found, std::nullopt);
        } else {
            EXPECT_EQ(found,
                home.path() + QStringLiteral("/Library/Mail/") + test.found
                    + QStringLiteral("/MailData/Envelope Index"));
        }
    }
}

// Of the six rows only 1, 5 and 6 are inbox mail: 2 lies in Sent, 3 in a folder below INBOX, and 4
// is marked deleted. Row 5 shows that a local inbox counts as well, and that a missing preview
// does not hide a message.
TEST(MailDatabaseReader, readsNewInboxMessagesOnly)
{
    larkspire::testing::TemporaryFolder home;
    const larkspire::testing::MailEnvelopeIndex index(home.path());
    const MailDatabaseReader reader(index.path());
    // An index without messages answers 0, a usable starting position; std::nullopt is kept for a
    // failed read.
    EXPECT_EQ(reader.latestRowID(), 0);

    index.add(1, u"\"Ann Lee\" <ann@example.com>"_s, u"Lunch"_s, u"Shall we?"_s);
    index.add(2, u"bob@example.com"_s, u"Sent"_s, u"x"_s, 2);
    index.add(3, u"x@example.com"_s, u"Receipt"_s, u"x"_s, 3);
    index.add(4, u"y@example.com"_s, u"Gone"_s, u"x"_s, 1, true);
    index.add(5, u"Carol"_s, u"Local"_s, std::nullopt, 4);
    index.add(6, QString(), QString(), QString(), 1);
    EXPECT_EQ(reader.latestRowID(), 6);

    const QList<MailMessage> messages = reader.messages(0);
    ASSERT_EQ(messages.size(), 3);
    // The date follows from the fixture's 1700000000 plus the row id, here 1. No contact is known
    // to this reader, so the sender info holds just what the raw text gives.
    const MailMessage expected {.rowID = 1,
        .messageIDHeader = u"<m1@example.com>"_s,
        .sender = u"\"Ann Lee\" <ann@example.com>"_s,
        .subject = u"Lunch"_s,
        .summary = u"Shall we?"_s,
        .receivedDate = QDateTime::fromSecsSinceEpoch(1700000001, utcZone()),
        .senderInfo = {u"Ann Lee"_s, u"ann@example.com"_s, std::nullopt, false}};
    EXPECT_EQ(messages[0], expected);
    EXPECT_EQ(messages[1].rowID, 5);
    EXPECT_EQ(messages[1].summary, std::nullopt);
    // Row 6 has a preview row with empty text, so its summary is present but empty, unlike row 5,
    // whose summary is NULL and comes back as std::nullopt.
    EXPECT_EQ(messages[2].summary, QString());
    EXPECT_EQ(messages[2].senderInfo.displayName, u"Unknown"_s);
    // The given row id is itself excluded: after 5 only row 6 is left.
    EXPECT_EQ(reader.messages(5).size(), 1);

    // Reading by id applies the same inbox and deleted rules as the list, so rows 2 and 4 exist
    // but are not returned, just like the absent 99.
    EXPECT_EQ(reader.message(1), expected);
    EXPECT_EQ(reader.message(2), std::nullopt);
    EXPECT_EQ(reader.message(4), std::nullopt);
    EXPECT_EQ(reader.message(99), std::nullopt);
}

// Each text is cut to its own limit. The three columns are filled with different letters, so a
// limit or column mixed up with another would show in the result.
TEST(MailDatabaseReader, keepsTheStartOfHugeTextsOnly)
{
    larkspire::testing::TemporaryFolder home;
    const larkspire::testing::MailEnvelopeIndex index(home.path());
    const MailDatabaseReader reader(index.path());
    index.add(1, u"ann@example.com"_s, u"Lunch"_s, u"Shall we?"_s);
    // 5,000,000 characters in each text Mail keeps.
    SqliteConnection(index.path())
        .execute("UPDATE summaries SET summary = replace(hex(zeroblob(2500000)), '0', 's');"
                 "UPDATE subjects SET subject = replace(hex(zeroblob(2500000)), '0', 't');"
                 "UPDATE addresses SET address = replace(hex(zeroblob(2500000)), '0', 'a');");
    const std::optional<MailMessage> message = reader.message(1);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->summary, QString(MailDatabaseReader::maximumSummaryCharacters, u's'));
    EXPECT_EQ(message->subject, QString(MailDatabaseReader::maximumSubjectCharacters, u't'));
    EXPECT_EQ(message->sender, QString(MailDatabaseReader::maximumSenderCharacters, u'a'));
}

// Three failures are covered: no file, a table that lacks a column, and a file that is no
// database. All end in empty answers and not in a crash or a made-up row 0.
TEST(MailDatabaseReader, answersNothingWhenTheIndexCannotBeRead)
{
    larkspire::testing::LogRecorder log("larkspire.feature.mail");
    larkspire::testing::TemporaryFolder home;
    const MailDatabaseReader missing(home.file(QStringLiteral("Envelope Index")));
    EXPECT_EQ(missing.latestRowID(), std::nullopt);
    EXPECT_TRUE(missing.messages(0).isEmpty());
    EXPECT_TRUE(log.contains(u"Mail database was not found"_s));

    const larkspire::testing::MailEnvelopeIndex index(home.path());
    index.add(1, u"ann@example.com"_s, u"Hi"_s, u"x"_s);
    {
        // The inner scope closes this connection before the next reader opens the index, so the
        // changed table is already in place for it.
        SqliteConnection database(index.path());
        database.execute("ALTER TABLE subjects DROP COLUMN subject;");
    }
    const MailDatabaseReader drifted(index.path());
    EXPECT_TRUE(drifted.messages(0).isEmpty());
    EXPECT_EQ(drifted.message(1), std::nullopt);
    EXPECT_TRUE(log.contains(u"Could not prepare messages query"_s));
    EXPECT_TRUE(log.contains(u"Failed to prepare Mail message query"_s));
    // The latest row does not need the column.
    EXPECT_EQ(drifted.latestRowID(), 1);

    // 4096 bytes of x lack the SQLite file header, so the first query fails. Closing the file
    // flushes the bytes before the reader looks at them.
    QFile garbage(home.file(QStringLiteral("garbage")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_EQ(MailDatabaseReader(garbage.fileName()).latestRowID(), std::nullopt);
}

TEST(MailSenderFormatter, makesTheSenderReadyToShow)
{
    struct Case {
        QString raw;
        MailSenderInfo info;
    };
    // Quotes and outer spaces are dropped, and empty brackets give no address. Without the closing
    // bracket the text is not split: the Eve case keeps it whole as both name and address. In the
    // last case the contact's name replaces the written one, and the picture comes with it.
    const std::vector<Case> cases {
        {u"   "_s, {u"Unknown"_s, std::nullopt, std::nullopt, false}},
        {u"\"Ann Lee\" <ann@example.com>"_s, {u"Ann Lee"_s, u"ann@example.com"_s, std::nullopt, false}},
        {u"'Bob' <bob@example.com>"_s, {u"Bob"_s, u"bob@example.com"_s, std::nullopt, false}},
        {u" carol@example.com "_s, {u"carol@example.com"_s, u"carol@example.com"_s, std::nullopt, false}},
        {u"Newsletter"_s, {u"Newsletter"_s, std::nullopt, std::nullopt, false}},
        {u"<>"_s, {u"<>"_s, std::nullopt, std::nullopt, false}},
        {u"Dan <>"_s, {u"Dan"_s, std::nullopt, std::nullopt, false}},
        {u"Eve <eve@example.com"_s, {u"Eve <eve@example.com"_s, u"Eve <eve@example.com"_s, std::nullopt, false}},
        {u"Written Name <known@example.com>"_s, {u"Known Person"_s, u"known@example.com"_s, QByteArray("png"), true}},
    };
    // Knows a single address, compared exactly, so the lookup succeeds only if the formatter
    // passes the bare address taken from between the brackets.
    const ContactLookup contacts = [](const QString& address) -> std::optional<KnownContact> {
        if (address == u"known@example.com") {
            return KnownContact {u"Known Person"_s, QByteArray("png")};
        }
        return std::nullopt;
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MailSenderFormatter::format(test.raw, contacts), test.info) << test.raw.toStdString();
    }
}
