/*
 * Exercises a store that keeps traffic records in a database when given one and in a JSON file
 * otherwise. Tests usually write through one store object and load through a fresh one over the
 * same paths, so what they compare has really been persisted. With a database, a load also takes
 * over a legacy file and removes it once its records are in, whereas a failed load gives no
 * records and leaves the file alone. The clock is pinned, which keeps the limits on capture times
 * repeatable.
 */
#include "Features/Integrations/TrafficHistoryStore.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Data/RawDatabase.h"
#include "Support/HostileFiles.h"
#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::RawDatabase;
using testing::TemporaryFolder;

// Both the store's clock and the direct validity checks use this instant, so a record captured 301
// seconds ahead stays exactly that far ahead however long the run takes.
const QDateTime historyNow = QDateTime(QDate(2026, 3, 15), QTime(10, 0), utcZone());

// History runs oldest first, and page views are present on even day numbers alone. With the
// default of two days, the first entry is two days back with 20 visitors and 2 page views, and the
// second is yesterday with 10 visitors and no page views. Zero days gives an empty history.
TrafficRecord trafficRecord(int days = 2, qint64 visitors = 5, int capturedSecondsAhead = 0)
{
    TrafficRecord result {{visitors, 7, std::nullopt, historyNow.addSecs(capturedSecondsAhead)}, {}};
    for (int day = days; day > 0; --day) {
        result.history.append(
            {historyNow.addDays(-day), 10 * day, day % 2 == 0 ? std::optional<qint64>(day) : std::nullopt});
    }
    return result;
}

// Builds the file as one object keyed by provider ID. Records are written without a validity
// check, which lets the tests produce files that the store has to turn down.
QByteArray legacyFileWith(const TrafficHistoryStore::Records& records)
{
    QJsonObject object;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        object.insert(it.key(), it.value().toJson());
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The parent folder must exist already, since opening a file does not create it. Opening for
// writing also truncates, so a later call replaces the earlier contents completely.
void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `contents` padded with spaces after its JSON to exactly `size` bytes.
QByteArray paddedTo(QByteArray contents, int size)
{
    // Whitespace after a JSON document is legal, so the padding changes the size without changing
    // what is parsed. The requested size must not be below that of the contents.
    contents.append(QByteArray(size - contents.size(), ' '));
    return contents;
}

class TrafficHistoryStoreTest : public ::testing::Test {
protected:
    // Each call builds a new object over the same file and database, so nothing carries over in
    // memory between two calls. Passing false hands over a null database pointer, which makes the
    // file itself the store.
    TrafficHistoryStore store(bool withDatabase = true)
    {
        return TrafficHistoryStore(file, withDatabase ? &database : nullptr, [] { return historyNow; });
    }
    // Looks at the table directly instead of through the store, and sorts by ID so that
    // comparisons do not depend on insertion order.
    QStringList rows()
    {
        RawDatabase raw(database.databasePath());
        return raw.rows("SELECT provider_id FROM provider_series WHERE kind = 'traffic' ORDER BY provider_id;");
    }

    // Must stay ahead of the next two members: their initialisers ask it for paths, and being
    // declared first it is also destroyed last, after the database.
    TemporaryFolder folder;
    LocalDataStore database {folder.file(QStringLiteral("db.sqlite")), 10};
    QString file = folder.file(QStringLiteral("Larkspire/Traffic.json"));
};

TEST_F(TrafficHistoryStoreTest, RecordsRoundTripThroughTheDatabaseWithAbsentCountsLeftOut)
{
    // The second record has no history and zero visitors, so the round trip also shows that a zero
    // and an empty list survive as such.
    const TrafficHistoryStore::Records records {{"plausible", trafficRecord()}, {"umami", trafficRecord(0, 0)}};
    TrafficHistoryStore writer = store();
    ASSERT_EQ(writer.store(records), TrafficHistoryStore::StoreOutcome::stored);
    EXPECT_EQ(rows(), QStringList({"plausible", "umami"}));
    const TrafficHistoryStore::Loaded loaded = store().load();
    EXPECT_FALSE(loaded.failed);
    EXPECT_EQ(loaded.records, records);

    // Absent counts drop their key instead of writing null. Index 1 is yesterday, an odd day
    // number, hence without page views.
    const QJsonObject json = trafficRecord().toJson();
    EXPECT_FALSE(json.value("snapshot").toObject().contains("todayPageviews"));
    EXPECT_FALSE(json.value("history").toArray().at(1).toObject().contains("pageviews"));
    // Capture times are stored as seconds since the start of 2001 in UTC. For the pinned clock
    // that is 9,204 days and 10 hours, or 795,261,600.
    EXPECT_EQ(json.value("snapshot").toObject().value("capturedAt").toDouble(),
        double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), utcZone()).secsTo(historyNow)));
}

TEST_F(TrafficHistoryStoreTest, ValidityTable)
{
    struct Case {
        const char* name;
        TrafficRecord trafficRecord;
        bool isValid;
    };
    // Each variant starts from a valid record and changes one field, so the verdict in the table
    // can be traced to that field.
    TrafficRecord negativePageviews = trafficRecord();
    negativePageviews.history[0].pageviews = -1;
    TrafficRecord tooManyDailyVisitors = trafficRecord();
    tooManyDailyVisitors.history[0].visitors = TrafficRecord::maximumDailyVisitors + 1;
    TrafficRecord mostDailyVisitors = trafficRecord();
    mostDailyVisitors.history[0].visitors = TrafficRecord::maximumDailyVisitors;
    TrafficRecord undated = trafficRecord();
    undated.history[0].date = QDateTime();
    const std::vector<Case> cases {
        {"400 days", trafficRecord(400), true},
        {"401 days", trafficRecord(401), false},
        {"captured 299 s ahead", trafficRecord(1, 5, 299), true},
        {"captured 301 s ahead", trafficRecord(1, 5, 301), false},
        {"10,000,000 current visitors", trafficRecord(1, 10000000), true},
        {"10,000,001 current visitors", trafficRecord(1, 10000001), false},
        {"negative current visitors", trafficRecord(1, -1), false},
        {"100,000,000 visitors a day", mostDailyVisitors, true},
        {"100,000,001 visitors a day", tooManyDailyVisitors, false},
        {"negative page views", negativePageviews, false},
        {"a day without a date", undated, false},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(entry.trafficRecord.isValid(historyNow), entry.isValid) << entry.name;
    }
}

TEST_F(TrafficHistoryStoreTest, LoadingFailsWhenTheStoredRowsCannotAllBeTaken)
{
    struct Case {
        const char* name;
        TrafficHistoryStore::Records records;
    };
    // These eleven records are valid one by one, so their number alone has to make the load fail.
    TrafficHistoryStore::Records eleven;
    for (int index = 0; index < 11; ++index) {
        eleven.insert(QStringLiteral("p%1").arg(index), trafficRecord());
    }
    const std::vector<Case> cases {
        {"11 providers", eleven},
        {"401 days", {{"plausible", trafficRecord(401)}}},
        {"captured 301 s ahead", {{"plausible", trafficRecord(1, 5, 301)}}},
    };
    // A good legacy file lies ready in every round. A failed load of the rows must not fall back
    // on it, or umami would appear among the records.
    QDir().mkpath(QFileInfo(file).absolutePath());
    writeFile(file, legacyFileWith({{"umami", trafficRecord()}}));
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Writing through the database object puts rows in place that the store's own load does
        // not accept.
        database.replaceProviderRecords(QStringLiteral("traffic"), entry.records);
        const TrafficHistoryStore::Loaded loaded = store().load();
        EXPECT_TRUE(loaded.failed);
        EXPECT_TRUE(loaded.records.isEmpty());
        // Nothing was imported and the file stays.
        EXPECT_TRUE(QFileInfo::exists(file));
    }
    // With a database, a failed load does not block later writes: the next store replaces the rows
    // as a whole. Compare the file-only store, which refuses to write after an unreadable file.
    TrafficHistoryStore next = store();
    next.load();
    ASSERT_EQ(next.store({{"plausible", trafficRecord()}}), TrafficHistoryStore::StoreOutcome::stored);
    EXPECT_EQ(rows(), QStringList({"plausible"}));
}

TEST_F(TrafficHistoryStoreTest, AStoredPayloadThatDoesNotDecodeFailsTheLoad)
{
    // One good row sits beside the bad one, so the empty result below shows that a single
    // undecodable payload fails the load instead of being skipped.
    database.replaceProviderRecords(
        QStringLiteral("traffic"), TrafficHistoryStore::Records {{"plausible", trafficRecord()}});
    RawDatabase raw(database.databasePath());
    ASSERT_EQ(
        raw.execute("INSERT INTO provider_series VALUES ('traffic', 'umami', '{\"snapshot\":1}', 1);"), SQLITE_OK);
    const TrafficHistoryStore::Loaded loaded = store().load();
    EXPECT_TRUE(loaded.failed);
    EXPECT_TRUE(loaded.records.isEmpty());
}

TEST_F(TrafficHistoryStoreTest, ALegacyFileIsImportedOnceAndRemoved)
{
    const TrafficHistoryStore::Records records {{"plausible", trafficRecord(3)}};
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Padding to exactly the maximum shows that the limit itself is still accepted; the next test
    // goes one byte over.
    writeFile(file, paddedTo(legacyFileWith(records), TrafficHistoryStore::maximumFileBytes));
    const TrafficHistoryStore::Loaded loaded = store().load();
    EXPECT_FALSE(loaded.failed);
    EXPECT_EQ(loaded.records, records);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(rows(), QStringList({"plausible"}));
    // The file is gone by now, so this second load can get the records from the database alone.
    EXPECT_EQ(store().load().records, records);
}

TEST_F(TrafficHistoryStoreTest, ALegacyFileThatCannotBeTakenStaysAsItIs)
{
    TrafficHistoryStore::Records eleven;
    for (int index = 0; index < 11; ++index) {
        eleven.insert(QStringLiteral("p%1").arg(index), trafficRecord(1));
    }
    struct Case {
        const char* name;
        QByteArray contents;
    };
    // The files are refused whole. In the case with an invalid record, the valid plausible entry
    // beside it is not imported either.
    const std::vector<Case> cases {
        {"1,048,577 bytes",
            paddedTo(legacyFileWith({{"plausible", trafficRecord()}}), TrafficHistoryStore::maximumFileBytes + 1)},
        {"empty", {}},
        {"11 providers", legacyFileWith(eleven)},
        {"an invalid record", legacyFileWith({{"plausible", trafficRecord()}, {"umami", trafficRecord(401)}})},
        {"not a map of records", "{\"plausible\": []}"},
    };
    QDir().mkpath(QFileInfo(file).absolutePath());
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        writeFile(file, entry.contents);
        const TrafficHistoryStore::Loaded loaded = store().load();
        EXPECT_TRUE(loaded.failed);
        EXPECT_EQ(readFile(file), entry.contents);
        EXPECT_TRUE(rows().isEmpty());
    }
}

TEST_F(TrafficHistoryStoreTest, AFifoADeviceOrAHugeFileInTheLegacyPlaceFailsTheLoadAndStays)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    for (const testing::HostileFile& hostile : testing::hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        ASSERT_TRUE(hostile.plant(file, TrafficHistoryStore::maximumFileBytes));
        EXPECT_TRUE(store().load().failed);
        // The same file is tried again without a database, where it would be the store itself and
        // not something to import.
        EXPECT_TRUE(store(false).load().failed);
        // The link test comes first because exists() follows links and answers false for one whose
        // target is missing, even though the link is still in place.
        EXPECT_TRUE(QFileInfo(file).isSymLink() || QFileInfo::exists(file));
        EXPECT_TRUE(rows().isEmpty());
        // Clears the path so that the next kind of file can be planted there; for a link this
        // removes the link and not its target.
        ASSERT_TRUE(QFile::remove(file));
    }
}

TEST_F(TrafficHistoryStoreTest, WithoutADatabaseTheFileIsTheStoreAndAnUnreadableOneIsNeverWritten)
{
    TrafficHistoryStore fileStore = store(false);
    // No file has been written yet, and that counts as an empty store, not as a failure.
    EXPECT_FALSE(fileStore.load().failed);
    const TrafficHistoryStore::Records records {{"umami", trafficRecord()}};
    ASSERT_EQ(fileStore.store(records), TrafficHistoryStore::StoreOutcome::stored);
    // The file must not be readable by the group or by other users.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(store(false).load().records, records);

    // Together with the first entry this makes 101 records of 400 days each. Storing them is
    // refused, and the following load shows that the earlier file was left as it was.
    TrafficHistoryStore::Records large {{"plausible", trafficRecord(400)}};
    for (int index = 0; index < 100; ++index) {
        large.insert(QStringLiteral("p%1").arg(index), trafficRecord(400));
    }
    EXPECT_EQ(fileStore.store(large), TrafficHistoryStore::StoreOutcome::refused);
    EXPECT_EQ(store(false).load().records, records);

    writeFile(file, "{broken");
    // The load and the store go through one object here, so the write that follows comes from a
    // store that has already failed to read the file.
    TrafficHistoryStore broken = store(false);
    EXPECT_TRUE(broken.load().failed);
    EXPECT_EQ(broken.store(records), TrafficHistoryStore::StoreOutcome::refused);
    EXPECT_EQ(readFile(file), QByteArray("{broken"));
}

TEST_F(TrafficHistoryStoreTest, AFailedReplaceKeepsTheRowsItHeld)
{
    TrafficHistoryStore writer = store();
    ASSERT_EQ(writer.store({{"plausible", trafficRecord()}}), TrafficHistoryStore::StoreOutcome::stored);
    // An ID of 129 characters and one containing a line separator both make the replace fail. The
    // old row must outlive both attempts, so a replace may not clear the table unless the new rows
    // go in.
    EXPECT_EQ(writer.store({{QString(129, u'p'), trafficRecord()}}), TrafficHistoryStore::StoreOutcome::failed);
    EXPECT_EQ(writer.store({{QStringLiteral("a\u2028b"), trafficRecord()}}), TrafficHistoryStore::StoreOutcome::failed);
    EXPECT_EQ(rows(), QStringList({"plausible"}));
    // An empty map is a valid thing to store and clears the table, unlike the failed calls above.
    ASSERT_EQ(writer.store({}), TrafficHistoryStore::StoreOutcome::stored);
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace
} // namespace larkspire
