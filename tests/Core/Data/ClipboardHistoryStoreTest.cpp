/*
 * Exercises the clipboard side of LocalDataStore on an SQLite file in a temporary folder. Tests
 * write through the store and read back either its own listing or, through RawDatabase on the same
 * path, the columns as stored. RawDatabase also plants rows and triggers to set up odd data and
 * failures. The fixture starts with room for three unpinned rows and a clock the tests can move,
 * and rows are addressed by fingerprint, which a test gets by building the same text item again.
 */
#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/RawDatabase.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::RawDatabase;
using testing::TemporaryFolder;

// A fixed instant in UTC, so expected values can be written out: one second later is stored as
// "1700000001.0".
const QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000, utcZone());

// The payload keeps the raw text while the fingerprint is taken from its normalized form, so "
// same\r\n" and "same" share one. The seconds affect only the capture time; calls that need just
// the fingerprint pass 0.
ClipboardItem textItem(const QString& text, int secondsAfterStart)
{
    ClipboardPayload payload = ClipboardText {text, false};
    return {payload, ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(payload)),
        ClipboardSourceApplication {QStringLiteral("org.kde.kate"), QStringLiteral("Kate")},
        start.addSecs(secondsAfterStart)};
}

class ClipboardHistoryStoreTest : public ::testing::Test {
protected:
    // Uses path() and so the folder, which must stay declared above the store. The lambda reads
    // the clock member at each call, so a test can change the time after construction.
    ClipboardHistoryStoreTest() : store(path(), 3, [this] { return clock; }) { }

    QString path() const { return folder.file(QStringLiteral("ClipboardHistory.sqlite")); }
    // Ordered by row id, not by capture time or pin, so it differs from the order of records().
    QStringList storedTexts() { return RawDatabase(path()).rows("SELECT text FROM clipboard_history ORDER BY id;"); }
    void capture(const QString& text, int secondsAfterStart) { store.record(textItem(text, secondsAfterStart), {}); }

    TemporaryFolder folder;
    QDateTime clock = start;
    LocalDataStore store;
};

TEST_F(ClipboardHistoryStoreTest, CopyingAgainMovesTheRowUpAndKeepsItsIdAndPin)
{
    capture(QStringLiteral("same"), 1);
    store.setPinned(true, textItem(QStringLiteral("same"), 0).fingerprint);
    capture(QStringLiteral("other"), 2);
    // Kept to prove that the second capture updates the row; deleting and inserting it anew could
    // change the id and lose the pin.
    const QString before = RawDatabase(path()).value("SELECT id FROM clipboard_history WHERE text = 'same';");

    // Differs from the first capture only in blanks and line ending, which normalization removes,
    // so it meets the same row.
    EXPECT_TRUE(store.record(textItem(QStringLiteral("  same\r\n"), 9), {}));

    RawDatabase raw(path());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_history WHERE text = 'same';"), QStringLiteral("1"));
    EXPECT_EQ(raw.value("SELECT id || '|' || pinned FROM clipboard_history WHERE text = 'same';"),
        before + QStringLiteral("|1"));
    const auto records = store.records();
    EXPECT_EQ(records[0].capturedAt, start.addSecs(9));
    EXPECT_EQ(records[0].sourceApplication->name, QStringLiteral("Kate"));
}

TEST_F(ClipboardHistoryStoreTest, SecretCaptureStoresOnlyItsMetadata)
{
    const ClipboardItem item = textItem(QStringLiteral("ghp_secret"), 1);
    // False tells the caller that the text did not go into the history, although the metadata row
    // is written.
    EXPECT_FALSE(store.record(item, ClipboardSecretFinding {"githubToken", "github.pat", item.fingerprint}));
    RawDatabase raw(path());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_history;"), QStringLiteral("0"));
    EXPECT_EQ(raw.value("SELECT secret_type || '|' || pattern_identifier || '|' || source_name "
                        "FROM clipboard_secret_metadata;"),
        QStringLiteral("githubToken|github.pat|Kate"));
    // A hex digest has no letter "s", so a match could only mean that the text itself was stored.
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_secret_metadata WHERE fingerprint LIKE '%secret%';"),
        QStringLiteral("0"));
}

TEST_F(ClipboardHistoryStoreTest, SecretMetadataKeepsTheNewestHundredWithinThirtyDays)
{
    // Makes 101 entries at seconds 0 to 100. Only a hundred are kept, so the one at second 0 goes
    // and the oldest left is at second 1.
    for (int index = 0; index <= 100; ++index) {
        const ClipboardItem item = textItem(QString::number(index), index);
        store.record(item, ClipboardSecretFinding {"jwt", "jwt", item.fingerprint});
    }
    RawDatabase raw(path());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_secret_metadata;"), QStringLiteral("100"));
    EXPECT_EQ(raw.value("SELECT min(captured_at) FROM clipboard_secret_metadata;"), QStringLiteral("1700000001.0"));

    // 2592000 seconds are thirty days. The newest earlier entry, at second 100, is thirty days and
    // two seconds older than this one, so all hundred expire. The fixture's clock still stands at
    // the start, so age is counted from the new capture, not from the clock.
    const ClipboardItem late = textItem(QStringLiteral("late"), 100 + 2592000 + 2);
    store.record(late, ClipboardSecretFinding {"jwt", "jwt", late.fingerprint});
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_secret_metadata;"), QStringLiteral("1"));
}

TEST_F(ClipboardHistoryStoreTest, TrimKeepsTheRetentionLimitOfUnpinnedRowsAndEveryPinnedRow)
{
    capture(QStringLiteral("pinned"), 0);
    store.setPinned(true, textItem(QStringLiteral("pinned"), 0).fingerprint);
    for (int index = 1; index <= 5; ++index) {
        capture(QStringLiteral("t%1").arg(index), index);
    }
    // The pinned row is the oldest, yet it stays and takes none of the three places; t1 and t2 are
    // trimmed.
    EXPECT_EQ(storedTexts(), QStringList({"pinned", "t3", "t4", "t5"}));

    // Unpinned, it becomes a fourth loose row and the oldest, so it is trimmed at once, without
    // waiting for another capture.
    store.setPinned(false, textItem(QStringLiteral("pinned"), 0).fingerprint);
    EXPECT_EQ(storedTexts(), QStringList({"t3", "t4", "t5"}));

    EXPECT_EQ(store.setRetentionLimit(1), 1);
    EXPECT_EQ(storedTexts(), QStringList({"t5"}));
    // The return value is the limit in force, and anything below 1 is raised to 1.
    EXPECT_EQ(store.setRetentionLimit(-3), 1);
}

TEST_F(ClipboardHistoryStoreTest, ListingIsPinnedFirstThenNewestAndHeldToOneToFiveHundred)
{
    // Makes room for all 501 rows, so that the listing's own cap is what the sizes below show.
    store.setRetentionLimit(600);
    // 501 captures one second apart, written directly to keep the test quick.
    RawDatabase(path()).execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                "INSERT INTO clipboard_history (fingerprint, kind, text, captured_at) "
                                "SELECT 'f' || i, 'text', 't' || i, 1700000000 + i FROM n;");
    store.setPinned(true, QStringLiteral("f7"));

    const auto all = store.records(1000);
    ASSERT_EQ(all.size(), 500);
    EXPECT_EQ(all[0].text, QStringLiteral("t7"));
    EXPECT_EQ(all[1].text, QStringLiteral("t500"));
    // A count of 0 is raised to 1, just as 1000 was cut to 500.
    EXPECT_EQ(store.records(0).size(), 1);
    EXPECT_EQ(store.records().size(), 500);
    store.setRetentionLimit(20);
    // Twenty loose rows and the pinned one make 21, so without an argument the listing is also
    // held to the retention limit, pinned rows included.
    EXPECT_EQ(store.records().size(), 20);
}

TEST_F(ClipboardHistoryStoreTest, StoredRowsFollowThePayload)
{
    // The fixture's limit of three would trim some of the five rows below.
    store.setRetentionLimit(10);
    // Line endings become "\n" and the ends are trimmed, which gives "a\nb" in the expected row.
    capture(QStringLiteral("  a\r\nb\r  "), 1);
    const auto link = QUrl(QStringLiteral("https://example.org/Path?q=1"));
    store.record({ClipboardLink {link}, QStringLiteral("l"), std::nullopt, start}, {});
    // At 300000 bytes the thumbnail is too large and is stored as NULL, but the row itself stays.
    // The next image, at 262144 bytes (256 × 1024), keeps its thumbnail.
    ClipboardImageReference large {QByteArray(300000, 'x'), QByteArray(10, 'o'),
        QUrl::fromLocalFile(QStringLiteral("/tmp/./shots/a.png")), 10, 10};
    store.record({large, QStringLiteral("big"), std::nullopt, start}, {});
    ClipboardImageReference fits {QByteArray(262144, 'y'), std::nullopt, std::nullopt, 10, 10};
    store.record({fits, QStringLiteral("fits"), std::nullopt, start}, {});
    // The path is cleaned before it is stored: "/home/u/../u/doc.txt" becomes "/home/u/doc.txt".
    store.record({ClipboardFile {QUrl::fromLocalFile(QStringLiteral("/home/u/../u/doc.txt"))}, QStringLiteral("f"),
                     std::nullopt, start},
        {});

    RawDatabase raw(path());
    EXPECT_EQ(raw.rows("SELECT kind, text, file_path, length(thumbnail), source_name FROM clipboard_history "
                       "ORDER BY id;"),
        QStringList({"text|a\nb|NULL|NULL|Kate", "url|https://example.org/Path?q=1|NULL|NULL|NULL",
            "image|NULL|/tmp/shots/a.png|NULL|NULL", "image|NULL|NULL|262144|NULL",
            "file|NULL|/home/u/doc.txt|NULL|NULL"}));
    const auto records = store.records();
    // Searched by fingerprint, because four of the rows share one capture time and their order in
    // the listing is not what is tested.
    const auto file
        = std::find_if(records.cbegin(), records.cend(), [](const auto& r) { return r.fingerprint == "f"; });
    ASSERT_NE(file, records.cend());
    EXPECT_EQ(file->fileURL, QUrl::fromLocalFile(QStringLiteral("/home/u/doc.txt")));
    EXPECT_FALSE(file->sourceApplication.has_value());
    EXPECT_TRUE(file->isReplayable());
}

TEST_F(ClipboardHistoryStoreTest, UnknownOrMissingKindReadsAsText)
{
    RawDatabase raw(path());
    // The capital letter makes "Text" an unknown kind. The empty blob must read back as no
    // thumbnail, not as one of zero bytes.
    ASSERT_EQ(raw.execute("INSERT INTO clipboard_history (fingerprint, kind, text, thumbnail, captured_at) "
                          "VALUES ('odd', 'Text', 'x', X'', 1);"),
        SQLITE_OK);
    const auto records = store.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].kind, ClipboardContentKind::text);
    EXPECT_FALSE(records[0].thumbnailData.has_value());
}

TEST_F(ClipboardHistoryStoreTest, SaveForLaterRecordsAndPinsTheTextAndIgnoresBlankText)
{
    // With room for a single loose row, the saved text can outlast the later captures only by
    // being pinned.
    store.setRetentionLimit(1);
    store.saveForLater(QStringLiteral(" \r\n\t "), std::nullopt);
    EXPECT_TRUE(store.records().isEmpty());

    // saveForLater() takes no time, so the capture time expected below comes from this clock.
    clock = start.addSecs(5);
    store.saveForLater(QStringLiteral("  keep me\r\n"), ClipboardSourceApplication {std::nullopt, "Notes"});
    for (int index = 0; index < 3; ++index) {
        capture(QStringLiteral("t%1").arg(index), 10 + index);
    }
    // Asks for ten explicitly, as the default would stop at the retention limit of 1.
    const auto records = store.records(10);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].text, QStringLiteral("keep me"));
    EXPECT_TRUE(records[0].pinned);
    EXPECT_EQ(records[0].capturedAt, start.addSecs(5));
    EXPECT_EQ(records[0].fingerprint, ClipboardNormalization::sha256Hex(QStringLiteral("keep me")));
}

TEST_F(ClipboardHistoryStoreTest, SaveForLaterKeepsTheTextWhenPinningFails)
{
    // Refuses to set a pin but lets the insert through, so only the second half of saveForLater()
    // fails. The row must survive the error, which means that recording cannot be undone together
    // with the pinning.
    ASSERT_EQ(RawDatabase(path()).execute("CREATE TRIGGER refuse_pins BEFORE UPDATE OF pinned ON clipboard_history "
                                          "WHEN NEW.pinned = 1 BEGIN SELECT RAISE(ABORT, 'no pins'); END;"),
        SQLITE_OK);
    EXPECT_THROW(store.saveForLater(QStringLiteral("keep me"), std::nullopt), LocalDataStoreError);
    const auto records = store.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].text, QStringLiteral("keep me"));
    EXPECT_FALSE(records[0].pinned);
}

TEST_F(ClipboardHistoryStoreTest, DeleteAndMarkCopied)
{
    capture(QStringLiteral("a"), 1);
    capture(QStringLiteral("b"), 2);
    // Copying at second 3 puts "a" ahead of "b" from second 2.
    store.markCopied(textItem(QStringLiteral("a"), 0).fingerprint, start.addSecs(3));
    EXPECT_EQ(store.records()[0].text, QStringLiteral("a"));
    store.deleteRecord(textItem(QStringLiteral("a"), 0).fingerprint);
    EXPECT_EQ(storedTexts(), QStringList({"b"}));
}

TEST_F(ClipboardHistoryStoreTest, ClearingRecentHistoryKeepsPinnedRowsAndClearingAllKeepsNone)
{
    capture(QStringLiteral("pinned"), 1);
    store.setPinned(true, textItem(QStringLiteral("pinned"), 0).fingerprint);
    capture(QStringLiteral("loose"), 2);
    const ClipboardItem secret = textItem(QStringLiteral("s"), 3);
    store.record(secret, ClipboardSecretFinding {"jwt", "jwt", secret.fingerprint});
    RawDatabase raw(path());

    store.clearRecentHistory();
    EXPECT_EQ(storedTexts(), QStringList({"pinned"}));
    // Clearing the recent history empties the secret metadata as well, although a pinned row
    // stays.
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_secret_metadata;"), QStringLiteral("0"));

    store.clearHistory();
    EXPECT_TRUE(storedTexts().isEmpty());
}

TEST_F(ClipboardHistoryStoreTest, ListingAgainSharesTheTextsOfUnchangedRows)
{
    capture(QStringLiteral("a"), 1);
    capture(QStringLiteral("b"), 2);
    const auto first = store.records();
    capture(QStringLiteral("c"), 3);
    const auto second = store.records();
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[0].text, QStringLiteral("c"));
    for (int index = 0; index < 2; ++index) {
        // The new row is on top, so each old one has moved down a place.
        EXPECT_EQ(second[index + 1], first[index]);
        // Compares addresses, not contents: an unchanged row must share the string buffer of the
        // earlier listing instead of holding a fresh copy.
        EXPECT_EQ(second[index + 1].text->constData(), first[index].text->constData()) << index;
    }
}

// A fingerprint that does not follow from its text still lists the text stored last.
TEST_F(ClipboardHistoryStoreTest, ARewrittenTextIsListedAsStoredWhoeverWroteIt)
{
    ClipboardItem item = textItem(QStringLiteral("one"), 1);
    store.record(item, {});
    ASSERT_EQ(store.records()[0].text, QStringLiteral("one"));

    // The fingerprint is still that of "one", so a listing that reused texts by fingerprint alone
    // would go on showing the old text.
    item.payload = ClipboardText {QStringLiteral("two"), false};
    store.record(item, {});
    EXPECT_EQ(store.records()[0].text, QStringLiteral("two"));

    // Written past the store, which therefore gets no call that could tell it of the change.
    ASSERT_EQ(RawDatabase(path()).execute("UPDATE clipboard_history SET text = 'three';"), SQLITE_OK);
    EXPECT_EQ(store.records()[0].text, QStringLiteral("three"));

    // The fingerprint returns with its first text after a delete; neither "two" nor "three" may
    // come back with it.
    store.deleteRecord(item.fingerprint);
    capture(QStringLiteral("one"), 2);
    EXPECT_EQ(store.records()[0].text, QStringLiteral("one"));
}

TEST_F(ClipboardHistoryStoreTest, FailedWriteRollsBackTheWholeTransaction)
{
    capture(QStringLiteral("a"), 1);
    RawDatabase raw(path());
    // A trigger makes the trim fail after the upsert succeeded.
    ASSERT_EQ(raw.execute("CREATE TRIGGER refuse BEFORE DELETE ON clipboard_history BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;"),
        SQLITE_OK);
    // Brings the rows to the limit of three, so nothing has to be deleted yet and the trigger
    // stays quiet.
    for (int index = 2; index <= 3; ++index) {
        capture(QStringLiteral("t%1").arg(index), index);
    }
    try {
        // The fourth row calls for a trim of "a", which the trigger refuses. The new row was
        // already inserted in the same transaction, so it has to vanish too.
        capture(QStringLiteral("t4"), 4);
        FAIL() << "the trim did not fail";
    } catch (const LocalDataStoreError& error) {
        EXPECT_EQ(error.kind(), LocalDataStoreError::Kind::queryFailed);
        EXPECT_EQ(error.text(), QStringLiteral("refused"));
    }
    EXPECT_EQ(storedTexts(), QStringList({"a", "t2", "t3"}));
}

TEST_F(ClipboardHistoryStoreTest, FilesOfRemovedRowsGoButALinkInPlaceOfTheirFolderLeadsNowhere)
{
    const QString owned = folder.file(QStringLiteral("ClipboardImages"));
    ASSERT_TRUE(QDir().mkpath(owned));
    // No stored row names either file, so both count as left over; the hidden one shows that such
    // files are cleared too.
    for (const QString& name : {QStringLiteral("unnamed.png"), QStringLiteral(".hidden")}) {
        QFile file(owned + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    store.setOwnedFileFolder(owned);
    EXPECT_EQ(QDir(owned).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    TemporaryFolder elsewhere;
    QFile notes(elsewhere.file(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    ASSERT_TRUE(QDir(owned).removeRecursively());
    // The folder's place is now taken by a link to a folder the store does not own. A cleanup that
    // followed it would find notes.txt named by no row and delete it.
    ASSERT_TRUE(QFile::link(elsewhere.path(), owned));
    store.setOwnedFileFolder(owned);
    // Gives the store a write as well, so the file must outlast both that and setting the folder.
    capture(QStringLiteral("a row written"), 1);
    EXPECT_TRUE(QFileInfo::exists(elsewhere.file(QStringLiteral("notes.txt"))));
}

} // namespace
} // namespace larkspire
