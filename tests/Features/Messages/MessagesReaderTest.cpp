/*
 * Follows stored messages from raw bytes to finished values: text decoded from typed streams and
 * keyed archives, attachments classified and looked up on disk, handles turned into senders, and
 * all of it read together from a real SQLite file. The decoder, attachment and contact tests call
 * their part directly. The database tests write rows through short-lived connections and read them
 * back through a MessagesDatabaseReader on the same path. From that reader an empty optional means
 * that it could not read or has no such message, while an empty list means that it read and found
 * none.
 */
#include "Features/Messages/MessagesAttachmentReader.h"
#include "Features/Messages/MessagesAttributedBodyDecoder.h"
#include "Features/Messages/MessagesDatabaseReader.h"
#include "Foundation/UtcZone.h"

#include "MessagesFixture.h"

#include "Core/Data/SqliteConnection.h"
#include "Platform/InactiveContactsStore.h"
#include "Support/LogRecorder.h"
#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

using namespace larkspire;

namespace {

// Builds a typed stream up to the class name `marker`, followed by whatever the case puts after
// it. The length is given because the literal holds zero bytes, which would otherwise cut it
// short. NSAttributedString in the header does not contain NSString, so the first marker found is
// the one passed in.
QByteArray typedStream(const QByteArray& marker, const QByteArray& afterMarker)
{
    return QByteArray(
               "\x04\x0bstreamtyped\x81\xe8\x03\x84\x01@\x84\x84\x84\x12NSAttributedString\x00\x84\x84\x08NSObject"
               "\x00\x85\x92\x84\x84\x84",
               58)
        + marker + afterMarker;
}

// A keyed archive of an attributed string, made by plistutil from its XML form.
QByteArray keyedArchive(const QString& className, const QString& text)
{
    // The objects refer to each other by their index in $objects: 1 is the root, whose NSString
    // points to 2, the text, and whose $class points to 3, the class description. `text` goes into
    // the XML unescaped, so it must hold no markup characters. The folder lasts for this call
    // only; the archive is returned as bytes.
    larkspire::testing::TemporaryFolder folder;
    QFile xml(folder.file(QStringLiteral("archive.xml")));
    EXPECT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>$archiver</key><string>NSKeyedArchiver</string>
<key>$version</key><integer>100000</integer>
<key>$top</key><dict><key>root</key><dict><key>CF$UID</key><integer>1</integer></dict></dict>
<key>$objects</key><array>
<string>$null</string>
<dict><key>NSString</key><dict><key>CF$UID</key><integer>2</integer></dict>
<key>$class</key><dict><key>CF$UID</key><integer>3</integer></dict></dict>
<string>%1</string>
<dict><key>$classname</key><string>%2</string><key>$classes</key><array><string>%2</string></array></dict>
</array></dict></plist>)")
            .arg(text, className)
            .toUtf8());
    // Closing writes out what is still buffered; plistutil, a separate process, could otherwise
    // read an incomplete file.
    xml.close();
    QProcess plistutil;
    plistutil.start(QStringLiteral("plistutil"),
        {QStringLiteral("-i"), xml.fileName(), QStringLiteral("-o"), folder.file(QStringLiteral("archive.bin")),
            QStringLiteral("-f"), QStringLiteral("bin")});
    // Only EXPECT_ works in a function that returns a value. Without plistutil the failure is
    // recorded here and the archive comes back empty.
    EXPECT_TRUE(plistutil.waitForStarted()) << "plistutil (libplist-utils) is not installed";
    EXPECT_TRUE(plistutil.waitForFinished(10000));
    QFile binary(folder.file(QStringLiteral("archive.bin")));
    EXPECT_TRUE(binary.open(QIODevice::ReadOnly));
    return binary.readAll();
}

// chat.db as Messages keeps it, with the tables and columns the reader relies on.
class MessagesDatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SqliteConnection database(path);
        database.execute(larkspire::testing::messagesDatabaseSchema);
    }

    // Takes several statements at once. The connection is closed on return, so the rows are
    // committed before the reader looks for them.
    void run(const QString& sql) const
    {
        SqliteConnection database(path);
        database.execute(sql.toUtf8().constData());
    }

    // The order of these members matters: the path is built from the folder and the reader from
    // the path. The reader is made before SetUp creates the database, so making it cannot depend
    // on the file being there.
    larkspire::testing::TemporaryFolder folder;
    QString path = folder.file(QStringLiteral("chat.db"));
    MessagesDatabaseReader reader {
        std::make_shared<MessagesContactResolver>(std::make_shared<InactiveContactsStore>()), path};
};

} // namespace

// The plain text is used if something is left of it after trimming and dropping U+FFFC, the
// placeholder for an attachment. Otherwise the body is searched for a class name, a '+' soon after
// it, a length and that many bytes of UTF-8.
TEST(MessagesAttributedBodyDecoder, findsTheTextOfABody)
{
    struct Case {
        const char* name;
        std::optional<QString> text;
        std::optional<QByteArray> body;
        std::optional<QString> decoded;
    };
    // A length is one byte, or 0x81 and two bytes with the low one first, so 81 05 00 means 5. In
    // tooLong, 0x7f asks for 127 bytes where 5 follow. In laterOccurrence the same happens at the
    // first marker, and the search goes on to the second, which gives "Hi". A '+' that comes 64
    // bytes after the marker is out of reach. The NSURL archive has the same shape as the accepted
    // ones, so its class name alone rules it out.
    const std::vector<Case> cases {
        {"text", u"  hello  "_s, std::nullopt, u"hello"_s},
        {"objectReplacementOnly", u" \uFFFC "_s, typedStream("NSString", QByteArray("\x01\x94\x84\x01+\x05Hello", 11)),
            u"Hello"_s},
        {"noBody", QString(), std::nullopt, std::nullopt},
        {"noSignature", std::nullopt, QByteArray("NSString+\x05Hello"), std::nullopt},
        {"shortLength", std::nullopt, typedStream("NSString", QByteArray("+\x05Hello", 7)), u"Hello"_s},
        {"twoByteLength", std::nullopt, typedStream("NSString", QByteArray("+\x81\x05\x00Hello", 9)), u"Hello"_s},
        {"badLengthByte", std::nullopt, typedStream("NSString", QByteArray("+\x80Hello", 7)), std::nullopt},
        {"plusTooFar", std::nullopt, typedStream("NSString", QByteArray(64, 'x') + QByteArray("+\x05Hello", 7)),
            std::nullopt},
        {"tooLong", std::nullopt, typedStream("NSString", QByteArray("+\x7fHello", 7)), std::nullopt},
        {"laterOccurrence", std::nullopt,
            typedStream("NSString", QByteArray("+\x7f", 2) + QByteArray("NSString+\x02Hi", 12)), u"Hi"_s},
        {"mutable", std::nullopt, typedStream("NSMutableString", QByteArray("+\x05Hello", 7)), u"Hello"_s},
        {"invalidUtf8", std::nullopt, typedStream("NSString", QByteArray("+\x02\xff\xfe", 4)), std::nullopt},
        {"keyedArchive", std::nullopt, keyedArchive(u"NSAttributedString"_s, u" See you \uFFFC"_s), u"See you"_s},
        {"keyedMutable", std::nullopt, keyedArchive(u"NSMutableAttributedString"_s, u"Later"_s), u"Later"_s},
        {"keyedOtherClass", std::nullopt, keyedArchive(u"NSURL"_s, u"https://example.com"_s), std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MessagesAttributedBodyDecoder::decode(test.text, test.body), test.decoded) << test.name;
    }
}

TEST(MessagesAttributedBodyDecoder, searchesOnlyTheWindowAfterEachMarker)
{
    // 400,000 markers and no text: each looked at within its window, not up to the end of the body.
    const QByteArray body = typedStream("NSString", QByteArray("NSString").repeated(400'000));
    EXPECT_EQ(MessagesAttributedBodyDecoder::decode(std::nullopt, body), std::nullopt);
    const QByteArray late = typedStream("NSString", QByteArray("NSString").repeated(400'000) + "+\x02Hi");
    // Text after the last marker is still found, so the search is bounded per marker and not by a
    // number of markers.
    EXPECT_EQ(MessagesAttributedBodyDecoder::decode(std::nullopt, late), u"Hi"_s);
}

// The first source that is present decides: the audio type wins over image/png in the fourth case.
// With nothing to go by, or a type that is no image, video or audio, it is a plain file.
TEST(MessagesAttachmentReader, classifiesByTypeThenMimeTypeThenName)
{
    struct Case {
        std::optional<QString> uti;
        std::optional<QString> mime;
        std::optional<QString> filename;
        MessagesAttachment::Kind kind;
    };
    const std::vector<Case> cases {
        {u"public.jpeg"_s, std::nullopt, std::nullopt, MessagesAttachment::Kind::image},
        {std::nullopt, u"video/mp4"_s, std::nullopt, MessagesAttachment::Kind::video},
        {std::nullopt, std::nullopt, u"~/Library/Messages/Attachments/a/Audio Message.m4a"_s,
            MessagesAttachment::Kind::audio},
        {u"com.apple.coreaudio-format"_s, u"image/png"_s, std::nullopt, MessagesAttachment::Kind::audio},
        {std::nullopt, std::nullopt, std::nullopt, MessagesAttachment::Kind::file},
        {std::nullopt, u"application/pdf"_s, std::nullopt, MessagesAttachment::Kind::file},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(
            MessagesAttachmentReader::kind(MessagesAttachmentReader::contentType(test.uti, test.mime, test.filename)),
            test.kind)
            << test.uti.value_or(QString()).toStdString() << test.mime.value_or(QString()).toStdString();
    }
}

TEST(MessagesAttachmentReader, namesAFileOnlyWhileARegularFileIsThere)
{
    larkspire::testing::TemporaryFolder folder;
    QFile photo(folder.file(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    // A named pipe exists and has a fitting name, but opening it to read would block until someone
    // writes, so existing is not enough.
    ASSERT_EQ(mkfifo(folder.file(QStringLiteral("pipe.jpg")).toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(MessagesAttachmentReader::fileURL(photo.fileName()), QUrl::fromLocalFile(photo.fileName()));
    // There is no folder `sub`, so the file system could not follow this path as written. It is
    // found because the path is tidied first, and the URL holds the tidied form.
    EXPECT_EQ(MessagesAttachmentReader::fileURL(folder.file(QStringLiteral("sub/../photo.jpg"))),
        QUrl::fromLocalFile(photo.fileName()));
    EXPECT_EQ(MessagesAttachmentReader::fileURL(folder.file(QStringLiteral("pipe.jpg"))), std::nullopt);
    EXPECT_EQ(MessagesAttachmentReader::fileURL(folder.file(QStringLiteral("missing.jpg"))), std::nullopt);
    EXPECT_EQ(MessagesAttachmentReader::fileURL(folder.path()), std::nullopt);
    // A relative path would depend on the working directory of the process, so it is turned down
    // without being looked up there.
    EXPECT_EQ(MessagesAttachmentReader::fileURL(u"relative.jpg"_s), std::nullopt);
    EXPECT_EQ(MessagesAttachmentReader::fileURL(u"  "_s), std::nullopt);
}

// Rows 2 to 5 each break one rule: sent by the user, tied to another message, a system item, a
// group action. Row 6 shows that an empty guid and NULL types still count as ordinary, and row 7
// that a message without sender, text or chat is kept.
TEST_F(MessagesDatabaseFixture, readsReceivedOrdinaryMessagesOnly)
{
    // A database without messages is no failure: the answers are 0 and an empty list, not empty
    // optionals.
    EXPECT_EQ(reader.latestRowID(), 0);
    EXPECT_EQ(reader.messages(0), QList<MessagesMessage>());
    QFile photo(folder.file(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    run(QStringLiteral(R"(
        INSERT INTO message VALUES (1, ' Hi ', NULL, 700000000, 1, 0, NULL, 0, 0);
        INSERT INTO chat_message_join VALUES (1, 1);
        INSERT INTO message VALUES (2, 'mine', NULL, 700000000, 1, 1, NULL, 0, 0);
        INSERT INTO message VALUES (3, 'reaction', NULL, 700000000, 1, 0, 'p:0/GUID', 0, 0);
        INSERT INTO message VALUES (4, 'system', NULL, 700000000, 1, 0, NULL, 1, 0);
        INSERT INTO message VALUES (5, 'group action', NULL, 700000000, 1, 0, NULL, 0, 1);
        INSERT INTO message VALUES (6, NULL, NULL, 700000000000000000, 2, 0, '', NULL, NULL);
        INSERT INTO chat_message_join VALUES (2, 6);
        INSERT INTO attachment VALUES (10, '%1', NULL, NULL, 'public.jpeg', 0);
        INSERT INTO attachment VALUES (11, '~/nowhere/notes.pdf', NULL, 'application/pdf', NULL, 0);
        INSERT INTO attachment VALUES (12, '/tmp/hidden.png', NULL, NULL, 'public.png', 1);
        INSERT INTO message_attachment_join VALUES (1, 6, 11), (2, 6, 10), (3, 6, 12);
        INSERT INTO message VALUES (7, NULL, NULL, 0, NULL, 0, NULL, 0, 0);
    )")
            .arg(photo.fileName()));
    EXPECT_EQ(reader.latestRowID(), 7);
    const std::optional<QList<MessagesMessage>> messages = reader.messages(0);
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->size(), 3);

    // Dates count from the start of 2001 in UTC. 700,000,000 seconds are 8101 days and 73,600
    // seconds, which gives 8 March 2023, 20:26:40. Row 6 stores the same moment in nanoseconds and
    // must come out equal.
    const QDateTime march2023 = QDateTime(QDate(2023, 3, 8), QTime(20, 26, 40), utcZone());
    const MessagesMessage first {.rowID = 1,
        .sender = {u"+15550001"_s, u"+15550001"_s, std::nullopt, false},
        .conversation = MessagesConversation {QString(), false},
        .receivedDate = march2023,
        .parts = {u"Hi"_s}};
    EXPECT_EQ(messages->at(0), first);

    const MessagesMessage& withAttachments = messages->at(1);
    EXPECT_EQ(withAttachments.receivedDate, march2023);
    // The flag is true because chat 2 has two handles; chat 1 has one, and its empty name stays
    // empty.
    EXPECT_EQ(withAttachments.conversation, (MessagesConversation {u"Climbing"_s, true}));
    // Of three attachments, number 12 is left out because it is marked hidden. The others come in
    // the order of the join rows, 11 before 10, not by their own ids.
    ASSERT_EQ(withAttachments.parts.size(), 2);
    const auto& file = std::get<MessagesAttachment>(withAttachments.parts[0]);
    // No file is at that path, so there is no URL, yet the part stays and takes its name from the
    // last piece of the path.
    EXPECT_EQ(file,
        (MessagesAttachment {MessagesAttachment::Kind::file, u"11"_s, std::nullopt, std::nullopt, u"notes.pdf"_s}));
    const auto& image = std::get<MessagesAttachment>(withAttachments.parts[1]);
    EXPECT_EQ(image.kind, MessagesAttachment::Kind::image);
    EXPECT_EQ(image.fileURL, QUrl::fromLocalFile(photo.fileName()));

    const MessagesMessage& empty = messages->at(2);
    EXPECT_EQ(empty.sender, MessagesSender {});
    EXPECT_EQ(empty.conversation, std::nullopt);
    EXPECT_TRUE(empty.parts.isEmpty());
    EXPECT_EQ(empty.receivedDate, QDateTime(QDate(2001, 1, 1), QTime(0, 0), utcZone()));

    EXPECT_EQ(reader.message(1), first);
    // A filtered row and one that does not exist (99) give the same answer.
    for (qint64 filtered : {2, 3, 4, 5, 99}) {
        EXPECT_EQ(reader.message(filtered), std::nullopt) << filtered;
    }
    // The given row id is itself excluded: after 6 only row 7 is left. A caller can therefore pass
    // the last id it has seen.
    EXPECT_EQ(reader.messages(6)->size(), 1);
}

// The text is made inside SQLite: 10,000,000 zero bytes become twice as many '0' digits in hex,
// and each of those is replaced by an x.
TEST_F(MessagesDatabaseFixture, keepsTheStartOfAHugeTextOnly)
{
    // 20,000,000 characters, as one sender may send them.
    run(u"INSERT INTO message VALUES (1, replace(hex(zeroblob(10000000)), '0', 'x'), NULL, 700000000, 1, 0, NULL, 0, 0);"_s);
    const std::optional<MessagesMessage> message = reader.message(1);
    ASSERT_TRUE(message);
    ASSERT_EQ(message->parts.size(), 1);
    EXPECT_EQ(std::get<QString>(message->parts.at(0)), QString(MessagesDatabaseReader::maximumTextCharacters, u'x'));
}

TEST_F(MessagesDatabaseFixture, answersNothingWhenTheDatabaseCannotBeRead)
{
    larkspire::testing::LogRecorder log("larkspire.feature.messages");
    // The query names display_name, so after the renaming SQLite cannot prepare it, although the
    // file itself is sound.
    run(u"ALTER TABLE chat RENAME COLUMN display_name TO name;"_s);
    EXPECT_EQ(reader.messages(0), std::nullopt);
    EXPECT_TRUE(log.contains(u"Could not prepare Messages query"_s));
    const MessagesDatabaseReader missing(
        std::make_shared<MessagesContactResolver>(std::make_shared<InactiveContactsStore>()),
        folder.file(QStringLiteral("none.db")));
    EXPECT_EQ(missing.latestRowID(), std::nullopt);
    EXPECT_EQ(missing.message(1), std::nullopt);
    EXPECT_TRUE(log.contains(u"Messages database was not found"_s));
    // A number this large still counts as seconds, about 317 years, and not as nanoseconds, which
    // would make it 10 seconds.
    EXPECT_EQ(MessagesDatabaseReader::receivedDate(1e10),
        QDateTime(QDate(2001, 1, 1), QTime(0, 0), utcZone()).addSecs(qint64(1e10)));
}

// Covers the lookup with and without access to contacts, and how often the store is asked.
TEST(MessagesContactResolver, answersWithTheHandleWhileContactsCannotBeRead)
{
    // Knows one contact, whose first name field is blank, so the sender has to fall back on the
    // second, Example Ltd. The counter is mutable because contact() is const.
    class OneContact final : public ContactsStore {
    public:
        mutable int asked = 0;
        bool isAccessGranted() const override { return true; }
        std::optional<StoredContact> contact(const QString& handle) const override
        {
            ++asked;
            if (handle.compare(u"Ann@Example.com"_s, Qt::CaseInsensitive) == 0) {
                return StoredContact {u"  "_s, u"Example Ltd"_s, QByteArray("png")};
            }
            return std::nullopt;
        }
    };
    const MessagesContactResolver unauthorised(std::make_shared<InactiveContactsStore>());
    EXPECT_EQ(unauthorised.sender(u" ann@example.com "_s),
        (MessagesSender {u"ann@example.com"_s, u"ann@example.com"_s, std::nullopt, false}));
    // A handle of nothing but white space is empty after trimming and gives an empty sender.
    EXPECT_EQ(unauthorised.sender(u" \n"_s), MessagesSender {});

    auto store = std::make_shared<OneContact>();
    const MessagesContactResolver resolver(store);
    const MessagesSender known {u"Ann@Example.com"_s, u"Example Ltd"_s, QByteArray("png"), true};
    EXPECT_EQ(resolver.sender(u"Ann@Example.com"_s), known);
    // Spelled in another case, the handle gets the remembered sender, first spelling included, and
    // the store is not asked again.
    EXPECT_EQ(resolver.sender(u"ann@example.com"_s), known);
    EXPECT_EQ(store->asked, 1);
    resolver.sender(u"+1555"_s);
    resolver.sender(u"+1555"_s);
    // One question for Ann and two for +1555: a handle that was not found is not remembered, so a
    // contact added later can still turn up.
    EXPECT_EQ(store->asked, 3);
}
