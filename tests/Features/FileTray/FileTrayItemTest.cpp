/*
 * Checks how a tray item is built from a URL, how its summary line is put together, how a bookmark
 * finds a renamed file again, and how the item list goes to JSON and back. The item and bookmark
 * tests work on real files in a temporary folder, because both consult the file system; the
 * stored-list tests compare bytes and need no files. A bookmark is made by create, travels in an
 * item's bookmarkData and is turned back into a URL by resolve. Decoding a list is all or nothing,
 * so one bad object costs the whole list.
 */
#include "Features/FileTray/FileTrayItem.h"
#include "Features/FileTray/FileTrayBookmark.h"
#include "Features/FileTray/FileTrayStoredList.h"
#include "Foundation/UtcZone.h"

#include "FileTrayTestSupport.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// Sets just the three fields that the summary cases vary. The others keep their defaults, and a
// test may fill them in afterwards, as the round-trip test does with the date, pixel size and
// character count.
FileShelfMetadata trayItemTestMetadata(
    std::optional<QString> type, std::optional<qint64> size, FileShelfOCRStatus status)
{
    FileShelfMetadata metadata;
    metadata.contentTypeIdentifier = std::move(type);
    metadata.byteCount = size;
    metadata.ocrStatus = status;
    return metadata;
}

} // namespace

TEST(FileTrayItemTest, TheItemRuleStandardisesTheURLAndReadsTheFileSystem)
{
    FileTrayFolders folders;
    const QUrl file = folders.userFile(QStringLiteral("notes.txt"));
    QDir().mkpath(folders.user(QStringLiteral("photos")));

    // The path photos/../notes.txt has to collapse to the plain file URL before it is stored;
    // otherwise one file could be listed under several spellings.
    const FileTrayItem dotted = FileTrayItem::make(QUuid::createUuid(),
        QUrl::fromLocalFile(folders.user(QStringLiteral("photos/../notes.txt"))), FileTrayRemovalPolicy::reference);
    EXPECT_EQ(dotted.url, file);
    EXPECT_EQ(dotted.displayName, u"notes.txt");
    EXPECT_FALSE(dotted.isDirectory);
    // Fatal on purpose: the next check dereferences the bookmark.
    ASSERT_TRUE(dotted.bookmarkData);
    EXPECT_EQ(FileTrayBookmark::resolve(*dotted.bookmarkData)->url, file);

    // With its trailing slash the path has an empty last component, so the display name must come
    // from the standardised path to read "photos".
    const FileTrayItem folder = FileTrayItem::make(QUuid::createUuid(),
        QUrl::fromLocalFile(folders.user(QStringLiteral("photos/"))), FileTrayRemovalPolicy::deleteCopy);
    EXPECT_EQ(folder.displayName, u"photos");
    EXPECT_TRUE(folder.isDirectory);
    EXPECT_FALSE(folder.bookmarkData) << "only references carry a bookmark";

    // A file that does not exist still becomes an item. Its policy is reference and yet it has no
    // bookmark, so code that handles references cannot assume that one is there.
    const FileTrayItem missing = FileTrayItem::make(QUuid::createUuid(),
        QUrl::fromLocalFile(folders.user(QStringLiteral("gone.txt"))), FileTrayRemovalPolicy::reference);
    EXPECT_FALSE(missing.isDirectory);
    EXPECT_FALSE(missing.bookmarkData) << "nothing to find again";
    EXPECT_EQ(missing.metadataSummary(), u"File unavailable");
}

TEST(FileTrayItemTest, TheSummaryLineNamesTypeSizeAndTextStatus)
{
    FileTrayFolders folders;
    const QUrl file = folders.userFile(QStringLiteral("shot.png"));
    QDir().mkpath(folders.user(QStringLiteral("folder")));
    const QUrl folder = QUrl::fromLocalFile(folders.user(QStringLiteral("folder")));
    struct Case {
        QUrl url;
        std::optional<FileShelfMetadata> metadata;
        QString summary;
    };
    // Formatted with the default locale, so that the expected text follows the machine's decimal
    // separator; in an English locale 2,400,000 bytes give "2.4 MB".
    const QString size = QLocale().formattedDataSize(2'400'000, 1, QLocale::DataSizeSIFormat);
    // The parts are type, size and text status, and an absent part leaves no separator behind.
    // Without metadata a file reads as still processing, but a folder is already complete. The
    // type ".." yields no label and noText adds no words, so that case falls back to "File";
    // skippedTooLarge adds none either, which leaves "Folder".
    const std::vector<Case> cases {
        {file, std::nullopt, QStringLiteral("Processing\u2026")},
        {folder, std::nullopt, QStringLiteral("Folder")},
        {file, trayItemTestMetadata(u"public.png"_s, 2'400'000, FileShelfOCRStatus::ready),
            u"PNG \u00b7 "_s + size + u" \u00b7 Text found"_s},
        {file, trayItemTestMetadata(std::nullopt, std::nullopt, FileShelfOCRStatus::sensitive), u"Sensitive text"_s},
        {file, trayItemTestMetadata(u"public.jpeg"_s, std::nullopt, FileShelfOCRStatus::failed),
            u"JPEG \u00b7 OCR unavailable"_s},
        {file, trayItemTestMetadata(u".."_s, std::nullopt, FileShelfOCRStatus::noText), u"File"_s},
        {folder, trayItemTestMetadata(std::nullopt, std::nullopt, FileShelfOCRStatus::skippedTooLarge), u"Folder"_s},
    };
    for (const Case& test : cases) {
        const FileTrayItem item
            = FileTrayItem::make(QUuid::createUuid(), test.url, FileTrayRemovalPolicy::reference, {}, test.metadata);
        EXPECT_EQ(item.metadataSummary(), test.summary);
    }
}

TEST(FileTrayItemTest, ABookmarkFindsAFileRenamedInItsFolderAndRefusesGarbage)
{
    FileTrayFolders folders;
    const QUrl file = folders.userFile(QStringLiteral("draft.txt"));
    const QByteArray bookmark = *FileTrayBookmark::create(file);

    const auto atPath = FileTrayBookmark::resolve(bookmark);
    ASSERT_TRUE(atPath);
    EXPECT_FALSE(atPath->isStale);

    ASSERT_TRUE(QFile::rename(folders.user(QStringLiteral("draft.txt")), folders.user(QStringLiteral("final.txt"))));
    // The stored path no longer exists, so the file has to be found under its new name in the same
    // folder. isStale tells the caller that the URL differs from the one the bookmark was made for
    // and that a new bookmark is due.
    const auto renamed = FileTrayBookmark::resolve(bookmark);
    ASSERT_TRUE(renamed);
    EXPECT_TRUE(renamed->isStale);
    EXPECT_EQ(renamed->url, QUrl::fromLocalFile(folders.user(QStringLiteral("final.txt"))));

    ASSERT_TRUE(QFile::remove(folders.user(QStringLiteral("final.txt"))));
    EXPECT_FALSE(FileTrayBookmark::resolve(bookmark)) << "gone: the stored path is used";

    QByteArray longer = bookmark;
    longer.append('x');
    QByteArray unterminated = bookmark;
    unterminated[unterminated.size() - 1] = '\0';
    for (const QByteArray& garbage : {QByteArray(), QByteArray("LKBM"), bookmark.left(bookmark.size() - 1), longer,
             unterminated, QByteArray(FileTrayBookmark::maximumSize() + 1, 'L')}) {
        EXPECT_FALSE(FileTrayBookmark::resolve(garbage));
    }
}

TEST(FileTrayStoredListTest, WritesTheDocumentedKeysAndReadsThemBack)
{
    const QUuid id = QUuid::fromString(u"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"_s);
    // The comparison is byte for byte, so it pins the key names, their order, the upper-case UUID
    // without braces and the compact spacing. An absent bookmark or absent metadata leaves its key
    // out instead of writing null.
    const QByteArray bare = FileTrayStoredList::encode(
        {{id, u"/home/user/a.txt"_s, FileTrayRemovalPolicy::reference, std::nullopt, std::nullopt}});
    EXPECT_EQ(bare,
        R"([{"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/home/user/a.txt","removalPolicy":"reference"}])");

    FileShelfMetadata metadata = trayItemTestMetadata(u"public.png"_s, 1234, FileShelfOCRStatus::ready);
    // Dates are stored as seconds since the start of 2001 in UTC. One minute, 30 seconds and 500
    // milliseconds after it make 60 + 30 + 0.5 = 90.5.
    metadata.createdAt = QDateTime(QDate(2001, 1, 1), QTime(0, 1, 30, 500), utcZone());
    metadata.pixelWidth = 640;
    metadata.pixelHeight = 480;
    metadata.ocrCharacterCount = 12;
    // The bookmark is stored as Base64: the two bytes 01 02 become "AQI=", with one padding
    // character.
    const QList<FileTrayStoredItem> full {
        {id, u"/home/user/a.png"_s, FileTrayRemovalPolicy::deleteCopy, QByteArray("\x01\x02", 2), metadata}};
    const QByteArray encoded = FileTrayStoredList::encode(full);
    EXPECT_TRUE(encoded.contains(R"("createdAt":90.5)"));
    EXPECT_TRUE(encoded.contains(R"("bookmarkData":"AQI=")"));
    EXPECT_EQ(FileTrayStoredList::decode(encoded), full);

    // A missing policy is read as trashMovedOriginal, and the unknown key "extra" is ignored. The
    // metadata holds just a zero count and notApplicable, which equals a default-constructed
    // value, so the other metadata keys are optional.
    const auto withoutPolicy = FileTrayStoredList::decode(
        R"([{"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","extra":1,
            "metadata":{"ocrCharacterCount":0,"ocrStatus":"notApplicable"}}])");
    ASSERT_TRUE(withoutPolicy);
    EXPECT_EQ(withoutPolicy->first().removalPolicy, FileTrayRemovalPolicy::trashMovedOriginal);
    EXPECT_EQ(withoutPolicy->first().metadata, FileShelfMetadata {});
}

TEST(FileTrayStoredListTest, OneUnreadableObjectMakesTheWholeListUnreadable)
{
    const QString good = uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","removalPolicy":"reference"})"_s;
    // Required are a valid id and an absolute path, and within metadata a whole-number count and a
    // known status. Optional keys may be absent, but once present they must be valid: no policy is
    // fine, "shred" is not. The last entry is an array where an object belongs.
    const QStringList bad {
        uR"({"path":"/a"})"_s,
        uR"({"id":"not-a-uuid","path":"/a"})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":7})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"relative"})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","removalPolicy":"shred"})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","bookmarkData":"!!!"})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","metadata":{"ocrStatus":"ready"}})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","metadata":{"ocrCharacterCount":1.5,"ocrStatus":"ready"}})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","metadata":{"ocrCharacterCount":1,"ocrStatus":"blurry"}})"_s,
        uR"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","path":"/a","metadata":{"ocrCharacterCount":1,"ocrStatus":"ready","createdAt":"today"}})"_s,
        u"[]"_s,
    };
    // The good object decodes alone, so a refusal in the loop comes from the object added after
    // it.
    ASSERT_TRUE(FileTrayStoredList::decode((u"["_s + good + u"]"_s).toUtf8()));
    for (const QString& object : bad) {
        EXPECT_FALSE(FileTrayStoredList::decode((u"["_s + good + u","_s + object + u"]"_s).toUtf8()))
            << object.toStdString();
    }
    // The top level must be an array, and broken JSON is refused as well.
    EXPECT_FALSE(FileTrayStoredList::decode("{}"));
    EXPECT_FALSE(FileTrayStoredList::decode("[{]"));
}
