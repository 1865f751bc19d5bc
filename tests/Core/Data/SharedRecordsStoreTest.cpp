/*
 * Exercises the store's shared tables (shown events, Smart cache, provider records, diagnostics
 * exports) through two connections to one database file. The store under test writes and reads
 * through its own methods, while a plain SQLite connection seeds rows in bulk or checks what is
 * really in the tables. Times are passed in as arguments, so expiry and pruning are tested by
 * handing over later moments rather than by waiting. Refusals are checked by error kind and text,
 * and then by looking at what the tables still hold.
 */
#include "Core/Data/LocalDataStore.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/RawDatabase.h"
#include "Support/TemporaryFolder.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::RawDatabase;
using testing::TemporaryFolder;

// The quarter second is exact in binary floating point, so a REAL column prints it as
// 1700000000.25 and rows can be compared as text.
const QDateTime recordsStart = QDateTime::fromMSecsSinceEpoch(1700000000250, utcZone());

// A small record type for the store's templated provider methods, which turn it into JSON and
// back. The defaulted equality lets a whole map be compared after a round trip.
struct DaySeries {
    QString provider;
    QList<double> days;

    QJsonObject toJson() const
    {
        QJsonArray values;
        for (double day : days) {
            values.append(day);
        }
        return {{"provider", provider}, {"days", values}};
    }
    static std::optional<DaySeries> fromJson(const QJsonObject& object)
    {
        if (!object.value("provider").isString() || !object.value("days").isArray()) {
            return std::nullopt;
        }
        DaySeries series {object.value("provider").toString(), {}};
        for (const auto& value : object.value("days").toArray()) {
            series.days.append(value.toDouble());
        }
        return series;
    }
    bool operator==(const DaySeries&) const = default;
};

// The number fills the last twelve digits of the id, so event(1) has the id
// 00000000-0000-0000-0000-000000000001 and calling it again with 1 gives the same id.
CandidateEvent event(int number, ModuleID module = ModuleID::clipboard)
{
    CandidateEvent candidate;
    candidate.id
        = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-%1").arg(number, 12, 10, QLatin1Char('0')));
    candidate.module = module;
    candidate.kind = EventKind::suggestion;
    candidate.createdAt = recordsStart;
    return candidate;
}

// Pads the number to 64 lowercase hex digits, the same text as SQLite's printf('%064x', i), so
// rows seeded by SQL can be looked up through the store. 1000 ends in 3e8.
QString cacheKey(int number)
{
    return QStringLiteral("%1").arg(number, 64, 16, QLatin1Char('0'));
}

class SharedRecordsStoreTest : public ::testing::Test {
protected:
    // The raw connection opens the path the store reports, after the store was constructed, so the
    // tables are there for it.
    SharedRecordsStoreTest() : store(folder.file(QStringLiteral("db.sqlite")), 10), raw(store.databasePath()) { }

    QString count(const char* table)
    {
        // A table name cannot be a bound parameter, so it is joined into the text. The named array
        // keeps the bytes alive while the query runs.
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table + ";";
        return raw.value(sql.constData());
    }
    // Passes only when the operation throws a queryFailed error with exactly this text. Returning
    // normally is recorded as a failure, and another exception type leaves the function and fails
    // the test.
    void expectRefused(const std::function<void()>& operation, const QString& text)
    {
        try {
            operation();
            ADD_FAILURE() << "accepted";
        } catch (const LocalDataStoreError& error) {
            EXPECT_EQ(error, LocalDataStoreError(LocalDataStoreError::Kind::queryFailed, text));
        }
    }

    // Declaration order matters: the folder exists before the files in it, and on destruction the
    // raw connection closes first, then the store, and the folder goes last.
    TemporaryFolder folder;
    LocalDataStore store;
    RawDatabase raw;
};

TEST_F(SharedRecordsStoreTest, ShownEventIsOneRowPerIdWithTheLatestShowingAndAHashedContent)
{
    CandidateEvent shown = event(1);
    shown.contentHash = QStringLiteral("clipboard:abc");
    store.recordShownEvent(shown, recordsStart.addSecs(1));
    store.recordShownEvent(shown, recordsStart.addSecs(2));
    // The row must hold the SHA-256 of the content text in lowercase hex, not the text itself.
    const QString hash
        = QString::fromLatin1(QCryptographicHash::hash("clipboard:abc", QCryptographicHash::Sha256).toHex());
    // One row for two showings: created_at stays at the event's own time, while shown_at moves
    // from second 1 to second 2.
    EXPECT_EQ(raw.rows("SELECT id, module, kind, created_at, shown_at, content_hash FROM event_history;"),
        QStringList({"00000000-0000-0000-0000-000000000001|clipboard|suggestion|1700000000.25|1700000002.25|" + hash}));
}

TEST_F(SharedRecordsStoreTest, EventHistoryKeepsFiveThousandWithinThirtyDays)
{
    // 5,000 events shown one second apart, written directly to keep the test quick.
    raw.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
                "INSERT INTO event_history SELECT 'e' || i, 'm', 'alert', 0, 1700000000 + i, NULL FROM n;");
    // This makes 5,001 rows, all within thirty days, so only the count limit applies and the
    // oldest, e0, has to go.
    store.recordShownEvent(event(1), QDateTime::fromSecsSinceEpoch(1700000000 + 6000, utcZone()));
    EXPECT_EQ(count("event_history"), QStringLiteral("5000"));
    EXPECT_EQ(raw.value("SELECT count(*) FROM event_history WHERE id = 'e0';"), QStringLiteral("0"));

    // Thirty days after the newest written event: everything older than that goes.
    store.recordShownEvent(event(2), QDateTime::fromSecsSinceEpoch(1700000000 + 4999 + 2592000, utcZone()));
    // 2592000 is 30 * 86400, so the cutoff falls exactly on 1700004999, the time of the last
    // seeded event. That row stays: an event exactly thirty days old is still kept.
    EXPECT_EQ(raw.value("SELECT min(shown_at) FROM event_history;"), QStringLiteral("1700004999.0"));
    // An event shown 31 days before the pruning time goes too.
    store.recordShownEvent(
        event(3), QDateTime::fromSecsSinceEpoch(1700000000 + 4999 + 2592000 + 31 * 86400, utcZone()));
    EXPECT_EQ(count("event_history"), QStringLiteral("1"));
}

TEST_F(SharedRecordsStoreTest, SmartCacheAnswersOnlyUnexpiredEntries)
{
    store.setSmartCacheData("answer", cacheKey(1), recordsStart.addSecs(60), recordsStart);
    EXPECT_EQ(store.smartCacheData(cacheKey(1), recordsStart.addSecs(59)), QByteArray("answer"));
    // Writing the same key again replaces both the data and the expiry; at second 60 the first
    // entry would have run out.
    store.setSmartCacheData("replaced", cacheKey(1), recordsStart.addSecs(120), recordsStart.addSecs(1));
    EXPECT_EQ(store.smartCacheData(cacheKey(1), recordsStart.addSecs(60)), QByteArray("replaced"));

    // An entry is already expired at its expiry time, and the read that finds it so also deletes
    // the row.
    EXPECT_EQ(store.smartCacheData(cacheKey(1), recordsStart.addSecs(120)), std::nullopt);
    EXPECT_EQ(count("smart_decision_cache"), QStringLiteral("0"));
}

TEST_F(SharedRecordsStoreTest, SmartCacheRefusesInvalidEntriesWithoutTouchingTheTable)
{
    // Still 64 characters long, so only the digit check can refuse it.
    const QString nonHex = cacheKey(1).replace(0, 1, QLatin1Char('g'));
    const QString shortKey = cacheKey(1).left(63);
    // An expiry equal to the writing time is refused, as the entry could never be answered.
    expectRefused(
        [&] { store.setSmartCacheData("x", cacheKey(1), recordsStart, recordsStart); }, "Invalid Smart cache entry");
    expectRefused([&] { store.setSmartCacheData("x", shortKey, recordsStart.addSecs(1), recordsStart); },
        "Invalid Smart cache entry");
    expectRefused([&] { store.setSmartCacheData("x", nonHex, recordsStart.addSecs(1), recordsStart); },
        "Invalid Smart cache entry");
    expectRefused(
        [&] { store.setSmartCacheData(QByteArray(131073, 'x'), cacheKey(1), recordsStart.addSecs(1), recordsStart); },
        "Invalid Smart cache entry");
    // 131072 bytes (128 KiB) is the largest entry accepted; the write above was one byte over.
    store.setSmartCacheData(QByteArray(131072, 'x'), cacheKey(1), recordsStart.addSecs(1), recordsStart);
    // Reading with a malformed key is a plain miss, where writing with one throws.
    EXPECT_EQ(store.smartCacheData(shortKey, recordsStart), std::nullopt);
    EXPECT_EQ(store.smartCacheData(nonHex, recordsStart), std::nullopt);
    EXPECT_EQ(count("smart_decision_cache"), QStringLiteral("1"));
}

TEST_F(SharedRecordsStoreTest, SmartCacheKeepsTheThousandMostRecentlyWritten)
{
    // 1,000 entries written one millisecond apart, directly, then one more through the store.
    raw.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
                "INSERT INTO smart_decision_cache SELECT printf('%064x', i), 'x', 1800000000, "
                "1700000000.25 + i / 1000.0 FROM n;");
    // The seeded rows were written from .250 to 1.249 seconds after 1700000000 and this one at
    // 1.250, so it is the newest and key 0 the oldest.
    store.setSmartCacheData("x", cacheKey(1000), recordsStart.addDays(1), recordsStart.addSecs(1));
    EXPECT_EQ(count("smart_decision_cache"), QStringLiteral("1000"));
    // The seeded rows expire long after this read, so the miss comes from the limit of 1,000 and
    // not from expiry.
    EXPECT_EQ(store.smartCacheData(cacheKey(0), recordsStart.addSecs(2)), std::nullopt);
    EXPECT_EQ(store.smartCacheData(cacheKey(1), recordsStart.addSecs(2)), QByteArray("x"));
    store.clearSmartCache();
    EXPECT_EQ(count("smart_decision_cache"), QStringLiteral("0"));
}

TEST_F(SharedRecordsStoreTest, ProviderRecordsRoundTripAndAreReplacedPerKind)
{
    // One provider has no days at all, since an empty list must come back as an empty record and
    // not vanish.
    const QMap<QString, DaySeries> revenue {{"dodo.live", {"dodo.live", {1.5, 2}}}, {"stripe", {"stripe", {}}}};
    store.replaceProviderRecords(QStringLiteral("revenue"), revenue);
    store.replaceProviderRecords(QStringLiteral("traffic"), QMap<QString, DaySeries> {{"plausible", {"p", {3}}}});
    EXPECT_EQ(store.providerRecords<DaySeries>(QStringLiteral("revenue")), revenue);

    // An empty map removes the rows of its kind and leaves those of other kinds.
    store.replaceProviderRecords(QStringLiteral("revenue"), QMap<QString, DaySeries> {});
    EXPECT_TRUE(store.providerRecords<DaySeries>(QStringLiteral("revenue")).isEmpty());
    EXPECT_EQ(store.providerRecords<DaySeries>(QStringLiteral("traffic")).size(), 1);
}

TEST_F(SharedRecordsStoreTest, ProviderRowThatDoesNotDecodeFailsTheRead)
{
    // The second payload is valid JSON that DaySeries refuses: it has no provider, and its days
    // are a number.
    for (const char* payload : {"X'7B6E6F'", "'{\"days\":1}'"}) {
        SCOPED_TRACE(payload);
        // Replacing the whole kind also removes the broken row of the previous round, whose
        // primary key the next INSERT would otherwise repeat.
        store.replaceProviderRecords(QStringLiteral("traffic"), QMap<QString, DaySeries> {{"plausible", {"p", {3}}}});
        ASSERT_EQ(raw.execute(QStringLiteral("INSERT INTO provider_series VALUES ('traffic', 'broken', %1, 1);")
                          .arg(QLatin1String(payload))
                          .toUtf8()
                          .constData()),
            SQLITE_OK);
        // One bad row fails the whole read, though the row beside it decodes.
        expectRefused(
            [&] { store.providerRecords<DaySeries>(QStringLiteral("traffic")); }, "Provider record does not decode");
    }
}

TEST_F(SharedRecordsStoreTest, InvalidProviderArgumentsLeaveTheRowsAsTheyWere)
{
    store.replaceProviderRecords(QStringLiteral("revenue"), QMap<QString, DaySeries> {{"stripe", {"s", {1}}}});
    QMap<QString, DaySeries> tooMany;
    for (int index = 0; index < 21; ++index) {
        tooMany.insert(QStringLiteral("p%1").arg(index), {});
    }
    const QString longId(129, QLatin1Char('p'));
    expectRefused(
        [&] { store.replaceProviderRecords(QStringLiteral("revenue"), tooMany); }, "Invalid provider records");
    expectRefused([&] { store.replaceProviderPayloads(QStringLiteral("re\nvenue"), {}); }, "Invalid provider records");
    expectRefused(
        [&] { store.replaceProviderPayloads(QStringLiteral("revenue"), {{longId, "{}"}}); }, "Invalid provider id");
    // U+2028 is a line separator, refused in an id much as the newline above is refused in a kind.
    expectRefused(
        [&] { store.replaceProviderPayloads(QStringLiteral("revenue"), {{"a\u2028b", "{}"}}); }, "Invalid provider id");
    // One byte over 1 MiB.
    expectRefused(
        [&] { store.replaceProviderPayloads(QStringLiteral("revenue"), {{"big", QByteArray(1048577, ' ')}}); },
        "Provider history is too large");
    expectRefused([&] { store.providerPayloads(QString()); }, "Invalid provider kind");
    // The stored provider is still there after each refusal, so a refused replacement must not
    // have deleted the old rows.
    EXPECT_EQ(store.providerRecords<DaySeries>(QStringLiteral("revenue")).keys(), QStringList({"stripe"}));
}

TEST_F(SharedRecordsStoreTest, ClearingIntegrationHistoryKeepsOtherModulesEvents)
{
    store.replaceProviderRecords(QStringLiteral("revenue"), QMap<QString, DaySeries> {{"stripe", {"s", {1}}}});
    store.recordShownEvent(event(1, ModuleID::revenue), recordsStart);
    store.recordShownEvent(event(2, ModuleID::traffic), recordsStart);
    store.recordShownEvent(event(3, ModuleID::clipboard), recordsStart);
    // Takes the provider rows and the events of the revenue and traffic modules; the clipboard
    // event is not integration history.
    store.clearIntegrationHistory();
    EXPECT_EQ(count("provider_series"), QStringLiteral("0"));
    EXPECT_EQ(raw.rows("SELECT module FROM event_history;"), QStringList({"clipboard"}));
}

TEST_F(SharedRecordsStoreTest, DiagnosticsKeepTwoHundredExportsWithinNinetyDays)
{
    // 201 exports, odd ones raw. The limit of 200 drops number 0, which was redacted, so the
    // oldest one left is number 1, a raw one.
    for (int index = 0; index <= 200; ++index) {
        store.recordDiagnosticsExport(
            index % 2 ? DiagnosticsReportStyle::raw : DiagnosticsReportStyle::redacted, recordsStart.addSecs(index));
    }
    EXPECT_EQ(count("diagnostics_metadata"), QStringLiteral("200"));
    EXPECT_EQ(raw.value("SELECT kind || '|' || value FROM diagnostics_metadata ORDER BY recorded_at LIMIT 1;"),
        QStringLiteral("export|raw"));
    // 7776000 is 90 * 86400, so the cutoff falls one second after the newest earlier export and
    // only this one remains.
    store.recordDiagnosticsExport(DiagnosticsReportStyle::raw, recordsStart.addSecs(200 + 7776000 + 1));
    EXPECT_EQ(count("diagnostics_metadata"), QStringLiteral("1"));
}

TEST_F(SharedRecordsStoreTest, PruningWorksUnderADecimalCommaLocale)
{
    const QLocale previous;
    // German writes a decimal comma, which would break a fractional time put into SQL as text. The
    // times below therefore have fractions, such as 1700000000.75.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Null when the system lacks this locale; then only Qt's default locale is tested and there is
    // nothing to put back.
    const char* cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    store.setSmartCacheData("x", cacheKey(1), recordsStart.addMSecs(1500), recordsStart.addMSecs(500));
    EXPECT_EQ(store.smartCacheData(cacheKey(1), recordsStart.addMSecs(1000)), QByteArray("x"));
    EXPECT_EQ(store.smartCacheData(cacheKey(1), recordsStart.addMSecs(1500)), std::nullopt);
    if (cLocale) {
        std::setlocale(LC_NUMERIC, "C");
    }
    // Both locales belong to the whole process, so they are put back for the tests that run after
    // this one.
    QLocale::setDefault(previous);
}

TEST_F(SharedRecordsStoreTest, DeletingAllDataEmptiesEveryTableAndKeepsTheSchema)
{
    store.saveForLater(QStringLiteral("text"), std::nullopt);
    store.recordShownEvent(event(1), recordsStart);
    store.setSmartCacheData("x", cacheKey(1), recordsStart.addDays(1), recordsStart);
    store.recordDiagnosticsExport(DiagnosticsReportStyle::raw, recordsStart);
    store.replaceProviderRecords(QStringLiteral("revenue"), QMap<QString, DaySeries> {{"stripe", {"s", {1}}}});
    store.deleteAllData();
    for (const char* table : {"clipboard_history", "clipboard_secret_metadata", "event_history", "provider_series",
             "smart_decision_cache", "diagnostics_metadata"}) {
        EXPECT_EQ(count(table), QStringLiteral("0")) << table;
    }
    // The tables are emptied, not dropped, and the schema version stays at 3.
    EXPECT_EQ(raw.value("PRAGMA user_version;"), QStringLiteral("3"));
}

} // namespace
} // namespace larkspire
