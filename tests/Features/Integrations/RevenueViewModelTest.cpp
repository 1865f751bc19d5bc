/*
 * Tests the revenue view model with a keychain, providers and a clock that the tests control. The
 * fixture builds a model over two scripted accounts and keeps raw pointers to their providers, so
 * a test sets the next answer, calls refresh and then compares records, messages and announced
 * updates. Time moves when a test advances the scheduler, while keychain answers need the event
 * loop, which is why most steps end in a wait. Records go to the SQLite database, or to a JSON
 * file when the model is given no database, and both are checked for what survives a failure.
 */
#include "Features/Integrations/RevenueViewModel.h"
#include "Features/Integrations/ExactJson.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/HeldKeychain.h"
#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Core/Keychain/KeychainStoring.h"
#include "Foundation/ManualScheduler.h"
#include "Support/HostileFiles.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/SqliteWriterProcess.h"
#include "Support/TemporaryFolder.h"

#include <QCborMap>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Keeps secrets in memory and fails on demand. Reads fail separately from writes, and failsWrites
// covers removal as well as saving, so a test can let a key be read but not replaced or deleted.
class MemoryKeychain final : public KeychainStoring {
public:
    std::optional<QString> read(const QString& account) override
    {
        // Counted before the failure check, so a read that throws counts too.
        ++reads;
        if (failsReads) {
            throw KeychainFailure(-25308);
        }
        // A missing account is an answer and not a failure: the model is then unconnected without
        // an error, whereas a throw gives it an error message.
        return secrets.contains(account) ? std::optional(secrets.value(account)) : std::nullopt;
    }
    void save(const QString& secret, const QString& account) override
    {
        if (failsWrites) {
            throw KeychainFailure(-25308);
        }
        secrets.insert(account, secret);
    }
    void remove(const QString& account) override
    {
        if (failsWrites) {
            throw KeychainFailure(-25308);
        }
        secrets.remove(account);
    }
    QHash<QString, QString> secrets;
    bool failsReads = false;
    bool failsWrites = false;
    int reads = 0;
};

// Answers with what it is given, at once or when released.
class ScriptedProvider final : public RevenueProvider {
public:
    explicit ScriptedProvider(QString id) : id_(std::move(id)) { }
    QString id() const override { return id_; }
    // Unless holds is set, the completion runs inside this call, so the snapshot is delivered
    // before fetchSnapshot returns.
    void fetchSnapshot(SnapshotCompletion done) override
    {
        ++snapshotFetches;
        if (holds) {
            // Captures this and not the snapshot, so release() delivers whatever the snapshot is
            // by then. There is room for one held completion; a second held fetch would replace
            // the first.
            held = [this, done = std::move(done)] { done(snapshot); };
            return;
        }
        done(snapshot);
    }
    // Not affected by holds. The number of days is kept so that a test can check what the model
    // asked for.
    void fetchHistory(int days, HistoryCompletion done) override
    {
        askedDays = days;
        done(history);
    }
    // Empties held before running it, so a completion that starts another held fetch can store its
    // own. Something must be held, since calling an empty std::function throws.
    void release() { std::exchange(held, {})(); }

    // Fails until a test sets it, while the history below starts as an empty success. A test that
    // needs a record therefore has to provide a snapshot.
    ProviderResult<RevenueSnapshot> snapshot {ProviderError::unavailable};
    ProviderResult<QList<DailyRevenue>> history {QList<DailyRevenue> {}};
    bool holds = false;
    std::function<void()> held;
    int snapshotFetches = 0;
    int askedDays = 0;

private:
    QString id_;
};

class RevenueViewModelTest : public ::testing::Test {
protected:
    RevenueViewModelTest()
    {
        // The expected amounts, such as $12.34, are written in this locale, so the tests do not
        // depend on the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        database = std::make_unique<LocalDataStore>(folder.path() + "/db.sqlite", 100);
    }

    // Passing false leaves the model without a database, so the history file becomes its store. A
    // queue given by the caller must outlive the model, which gets it by reference in its
    // dependencies.
    std::unique_ptr<RevenueViewModel> makeModel(bool withDatabase = true, KeychainQueue* keychainQueue = nullptr)
    {
        std::vector<std::unique_ptr<RevenueProvider>> providers;
        auto liveProvider = std::make_unique<ScriptedProvider>("dodo.live");
        auto testProvider = std::make_unique<ScriptedProvider>("dodo.test");
        // Taken before the providers move into the model, which then owns them. Each call points
        // live and test at the newest model's providers, so they must not be used once that model
        // is gone, and a script set for an earlier model does not carry over.
        live = liveProvider.get();
        test = testProvider.get();
        providers.push_back(std::move(liveProvider));
        providers.push_back(std::move(testProvider));
        auto model = std::make_unique<RevenueViewModel>(RevenueViewModel::Dependencies {
            .providers = std::move(providers),
            .keychain = keychainQueue ? *keychainQueue : queue,
            .defaults = defaults,
            .dataStore = withDatabase ? database.get() : nullptr,
            .historyFile = historyFile(),
            .online = [this] { return isOnline; },
            .scheduler = scheduler,
            .calendar = CalendarDays(QTimeZone("UTC")),
        });
        // An entry without a value records an update that came with no new capture, as after a
        // failed or offline refresh.
        model->onUpdate = [this](const std::optional<RevenueSnapshot>& snapshot, const QList<DailyRevenue>&) {
            updates.push_back(snapshot);
        };
        return model;
    }
    // Lies in a subfolder that the fixture does not create, which is why writeFile makes the path
    // first.
    QString historyFile() const { return folder.path() + "/Larkspire/Revenue.json"; }
    // Stamped with the scheduler's time, so the capture is neither old nor in the future for the
    // model's clock.
    RevenueSnapshot snapshotOf(const QString& id, QList<DailyRevenue> today = {}) const
    {
        return {id, scheduler.wallNow(), std::move(today)};
    }
    // Dated at midnight UTC of the scheduler's current day, which matches the UTC calendar given
    // to the model. The amount has to parse, because the result is dereferenced unchecked.
    DailyRevenue usd(const char* amount) const
    {
        return {QDateTime(scheduler.wallNow().date(), QTime(0, 0), utcZone()),
            *ExactDecimal::fromText(QString::fromLatin1(amount)), QStringLiteral("USD")};
    }
    // Once the keychain has answered every question the model asked.
    static void answered(const RevenueViewModel& model)
    {
        ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isAskingKeychain(); }, 20000));
    }
    // Forced by default, so the interval since the last refresh does not matter. It waits for the
    // keychain and not for the provider: with holds set, the model is still loading on return.
    void refresh(RevenueViewModel& model, bool force = true)
    {
        model.refresh(force, scheduler.wallNow());
        answered(model);
    }
    void writeFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(historyFile()).absolutePath());
        QFile file(historyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Pads the encoded records with spaces up to the size. JSON allows trailing blanks, so the
    // content stays valid and the length alone decides whether the file is accepted.
    QByteArray fileOf(const RevenueRecords& records, qsizetype size = 0) const
    {
        QByteArray bytes = RevenueRecordStore::encode(records);
        if (size > bytes.size()) {
            bytes.append(QByteArray(size - bytes.size(), ' '));
        }
        return bytes;
    }
    // The id is both the map key and the snapshot's provider id; a record where the two differ is
    // refused on import.
    RevenueRecords oneRecord(const char* id = "dodo.live") const
    {
        return {{QString::fromLatin1(id), {snapshotOf(QString::fromLatin1(id), {usd("12.34")}), {usd("1")}}}};
    }

    larkspire::testing::TemporaryFolder folder;
    std::unique_ptr<LocalDataStore> database;
    MemoryKeychain keychain;
    // Holds a reference to the keychain above, so it has to be declared after it.
    KeychainQueue queue {keychain, QStringLiteral("com.larkspire.test.revenue.keychain")};
    larkspire::testing::InMemoryUserDefaults defaults;
    ManualScheduler scheduler;
    // Read through a callback whenever the model asks, so changing it affects models that already
    // exist.
    bool isOnline = true;
    ScriptedProvider* live = nullptr;
    ScriptedProvider* test = nullptr;
    std::vector<std::optional<RevenueSnapshot>> updates;
};

TEST_F(RevenueViewModelTest, WithoutAKeyTheLoopSendsNothing)
{
    auto model = makeModel();
    model->start();
    answered(*model);
    // Long enough for four passes of the thirty-second loop, none of which may reach the provider.
    scheduler.advance(120);
    EXPECT_EQ(live->snapshotFetches, 0);
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_EQ(model->selectedID(), QStringLiteral("dodo.live"));
    EXPECT_FALSE(model->isConnected());
}

TEST_F(RevenueViewModelTest, TheKeyIsReadAtItsFirstNeedNotWhileTheProgramStarts)
{
    keychain.secrets.insert(QStringLiteral("dodo.live"), QStringLiteral("sk_1"));
    auto model = makeModel();
    // Returns at once because building the model asked nothing, as the zero reads confirm.
    answered(*model);
    EXPECT_EQ(keychain.reads, 0);
    EXPECT_FALSE(model->isConnected()) << "not before the keychain answers";
    answered(*model);
    EXPECT_TRUE(model->isConnected());
    // The second isConnected() used the answer already received, so the count stays at one.
    EXPECT_EQ(keychain.reads, 1);

    keychain.failsReads = true;
    // A new model is needed because the first one already has its answer.
    auto failing = makeModel();
    // Nothing but this call has touched the model, so asking for the error text is enough to start
    // the read. The text is empty until the answer arrives.
    EXPECT_EQ(failing->errorText(), QString());
    answered(*failing);
    EXPECT_EQ(failing->errorText(), QStringLiteral("Could not access the integration key in your keyring."));
    EXPECT_FALSE(failing->isConnected());
}

TEST_F(RevenueViewModelTest, TheMainThreadGoesOnWhileTheKeychainHoldsItsAnswer)
{
    // Keychain, queue and model are declared in this order so that they are destroyed in reverse,
    // the model first.
    larkspire::testing::HeldKeychain held;
    held.secrets.insert("dodo.live", "key");
    KeychainQueue heldQueue(held, QStringLiteral("com.larkspire.test.revenue.held"));
    auto model = makeModel(true, &heldQueue);
    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    model->start();
    ASSERT_TRUE(larkspire::testing::mainThreadGoesOnWhileReading(held));
    // A pending answer counts as not connected, and the loop must not fetch before it knows the
    // key.
    EXPECT_FALSE(model->isConnected());
    EXPECT_EQ(live->snapshotFetches, 0);

    held.release();
    answered(*model);
    EXPECT_TRUE(model->isConnected());
    EXPECT_EQ(live->snapshotFetches, 1) << "the loop's first pass waited for the key";
    EXPECT_TRUE(model->hasRecord());
}

TEST_F(RevenueViewModelTest, AModelGoneWhileTheKeychainHoldsItsAnswerIsNotTouched)
{
    larkspire::testing::HeldKeychain held;
    held.secrets.insert("dodo.live", "key");
    KeychainQueue heldQueue(held, QStringLiteral("com.larkspire.test.revenue.held"));
    auto model = makeModel(true, &heldQueue);
    bool isFinished = false;
    // The refresh stays waiting for the key when the model is dropped. Neither its callback nor
    // onUpdate may run afterwards.
    model->refresh(true, scheduler.wallNow(), [&isFinished] { isFinished = true; });
    ASSERT_TRUE(larkspire::testing::droppedWhileReading(model, held, heldQueue));
    EXPECT_FALSE(isFinished);
    EXPECT_TRUE(updates.empty());
}

TEST_F(RevenueViewModelTest, AConnectedAccountIsRefreshedStoredAndAnnounced)
{
    auto model = makeModel();
    int saved = 0;
    QObject::connect(model.get(), &RevenueViewModel::keySaved, [&saved] { ++saved; });
    // Surrounding blanks are cut off before saving, so the keychain receives sk_read.
    ASSERT_TRUE(model->connectKey(QStringLiteral("  sk_read  ")));
    answered(*model);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(keychain.secrets.value("dodo.live"), QStringLiteral("sk_read"));
    EXPECT_TRUE(model->isConnected());
    live->snapshot = snapshotOf("dodo.live", {usd("12.34")});
    refresh(*model);
    EXPECT_EQ(live->askedDays, 31);
    ASSERT_TRUE(model->hasRecord());
    EXPECT_EQ(model->todayAmounts(), QStringList {QStringLiteral("$12.34")});
    ASSERT_FALSE(updates.empty());
    EXPECT_TRUE(updates.back().has_value());
    EXPECT_EQ(model->error(), std::nullopt);
    // The digits are stored exactly, and read back by the next start.
    const QByteArray stored = database->providerPayloads("revenue").value("dodo.live");
    // The amount is a bare JSON number with its decimal digits as given, 12.34, and not a string
    // or a rounded neighbour.
    EXPECT_TRUE(stored.contains("\"amount\":12.34")) << stored.constData();
    // A new model over the same database must load equal records. It also redirects live and test
    // to providers that die with it, so neither is used after this line.
    EXPECT_EQ(makeModel()->records(), model->records());
}

TEST_F(RevenueViewModelTest, RefreshesWaitForTheirIntervalAndTheConnection)
{
    keychain.secrets.insert("dodo.live", "key");
    auto model = makeModel();
    live->snapshot = snapshotOf("dodo.live");
    // While visible the interval is 60 seconds. The refresh after 45 seconds sends nothing and
    // does not restart the interval, so 15 seconds more are enough for the second fetch.
    model->setVisible(true);
    refresh(*model, false);
    refresh(*model, false);
    EXPECT_EQ(live->snapshotFetches, 1);
    scheduler.advance(45);
    refresh(*model, false);
    EXPECT_EQ(live->snapshotFetches, 1);
    scheduler.advance(15);
    refresh(*model, false);
    EXPECT_EQ(live->snapshotFetches, 2);
    // While hidden the interval is 900 seconds: 899 are too few, and one more brings the third
    // fetch.
    model->setVisible(false);
    scheduler.advance(899);
    refresh(*model, false);
    EXPECT_EQ(live->snapshotFetches, 2);
    scheduler.advance(1);
    refresh(*model, false);
    EXPECT_EQ(live->snapshotFetches, 3);

    // A forced refresh while one is loading ends at once.
    live->holds = true;
    refresh(*model);
    refresh(*model);
    // Of the two forced calls the first alone reaches the provider, taking the count from three to
    // four.
    EXPECT_EQ(live->snapshotFetches, 4);
    live->release();
    EXPECT_FALSE(model->isLoading());

    // Offline: nothing sent, no capture announced, records kept.
    isOnline = false;
    // Cleared so that the comparison below sees nothing but the offline refresh's own update.
    updates.clear();
    refresh(*model);
    EXPECT_TRUE(model->isOffline());
    EXPECT_EQ(live->snapshotFetches, 4);
    EXPECT_EQ(updates, (std::vector<std::optional<RevenueSnapshot>> {std::nullopt}));
    EXPECT_TRUE(model->hasRecord());
}

TEST_F(RevenueViewModelTest, ALoopPassFollowsEveryThirtySeconds)
{
    keychain.secrets.insert("dodo.live", "key");
    auto model = makeModel();
    live->snapshot = snapshotOf("dodo.live");
    model->start();
    answered(*model);
    EXPECT_EQ(live->snapshotFetches, 1);
    model->setVisible(true);
    // This pass comes 30 seconds after the first fetch, short of the 60 that a visible page needs.
    // The pass at 60 seconds fetches again.
    scheduler.advance(30);
    EXPECT_EQ(live->snapshotFetches, 1);
    scheduler.advance(30);
    EXPECT_EQ(live->snapshotFetches, 2);
    ASSERT_TRUE(model->resetLocalState());
    // Twenty passes would fit into this time, so the unchanged count shows that the reset ended
    // the loop.
    scheduler.advance(600);
    EXPECT_EQ(live->snapshotFetches, 2);
    model->start();
    EXPECT_EQ(live->snapshotFetches, 2) << "the reset forgot the connection";
}

TEST_F(RevenueViewModelTest, RecordsThatDoNotFitAreRefusedAndTheOldOneStays)
{
    keychain.secrets.insert("dodo.live", "key");
    auto model = makeModel();
    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    refresh(*model);
    const RevenueRecords before = model->records();
    // One row more than a snapshot may hold; the accepted case at the end uses 200.
    QList<DailyRevenue> many(201, usd("1"));
    const QDateTime late = scheduler.wallNow().addSecs(301);
    // Each entry breaks one rule: the provider id is another account's, the capture lies 301
    // seconds ahead, an amount is negative, a currency is unknown, the snapshot has 201 rows, the
    // history has 6201, or a history date is invalid.
    const std::pair<RevenueSnapshot, QList<DailyRevenue>> refused[] = {
        {snapshotOf("dodo.test"), {}},
        {{QStringLiteral("dodo.live"), late, {}}, {}},
        {snapshotOf("dodo.live", {usd("-0.01")}), {}},
        {snapshotOf("dodo.live", {{usd("1").date, ExactDecimal(1, 0), QStringLiteral("XYZ")}}), {}},
        {snapshotOf("dodo.live", many), {}},
        {snapshotOf("dodo.live"), QList<DailyRevenue>(6201, usd("1"))},
        {snapshotOf("dodo.live"), {{QDateTime(), ExactDecimal(1, 0), QStringLiteral("USD")}}},
    };
    for (const auto& [snapshot, history] : refused) {
        live->snapshot = snapshot;
        live->history = history;
        refresh(*model);
        EXPECT_EQ(model->errorText(),
            QStringLiteral("The provider returned an unsupported response. Previous data is unchanged."));
        EXPECT_EQ(model->records(), before);
    }
    // Both lists at their largest accepted size, 200 and 6200 rows, show that the refusals above
    // were due to the one extra row.
    live->snapshot = snapshotOf("dodo.live", QList<DailyRevenue>(200, usd("1")));
    live->history = QList<DailyRevenue>(6200, usd("1"));
    refresh(*model);
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_EQ(model->record()->history.size(), 6200);
}

TEST_F(RevenueViewModelTest, FailuresShowTheirMessageAndKeepTheData)
{
    keychain.secrets.insert("dodo.live", "key");
    auto model = makeModel();
    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    refresh(*model);
    // A provider error has a message of its own, whereas transfer and local failures share a
    // general one that does not show their details.
    const std::pair<ProviderFailure, const char*> cases[] = {
        {ProviderError::disconnected, "Connect this provider in the integration settings."},
        {ProviderError::incompleteHistory, "The provider history is incomplete. Previous data is unchanged."},
        {ProviderError::unauthorized, "Check the API key and its read permissions."},
        {ProviderError::rateLimited, "The provider is rate limiting requests. Try again later."},
        {ProviderError::unavailable, "The provider is temporarily unavailable."},
        {TransferFailure {QNetworkReply::TimeoutError, "timed out"},
            "Refresh failed. Your last successful data is unchanged."},
        {LocalFailure {"keyring"}, "Refresh failed. Your last successful data is unchanged."},
    };
    for (const auto& [failure, message] : cases) {
        // The snapshot still succeeds, so a failing history is enough to fail the whole refresh.
        live->history = ProviderResult<QList<DailyRevenue>>(failure);
        updates.clear();
        refresh(*model);
        EXPECT_EQ(model->errorText(), QString::fromUtf8(message));
        EXPECT_TRUE(model->hasRecord());
        EXPECT_EQ(updates, (std::vector<std::optional<RevenueSnapshot>> {std::nullopt}));
    }
}

TEST_F(RevenueViewModelTest, AResultOfAnAccountNoLongerSelectedIsDropped)
{
    keychain.secrets.insert("dodo.live", "key");
    auto model = makeModel();
    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    live->holds = true;
    refresh(*model);
    EXPECT_TRUE(model->isLoading());
    // Selecting another account leaves the held fetch running; its answer must be recognised as
    // belonging to the former one.
    model->select("dodo.test");
    answered(*model);
    EXPECT_TRUE(model->isTestMode());
    EXPECT_EQ(defaults.value("revenue.provider").toString(), QStringLiteral("dodo.test"));
    // Cleared after the selection, so that whatever appears below could come only from the
    // released answer.
    updates.clear();
    live->release();
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_TRUE(model->records().isEmpty());
    EXPECT_TRUE(updates.empty());
    // Unknown or current ids change nothing.
    model->select("stripe");
    model->select("dodo.test");
    EXPECT_TRUE(updates.empty());
}

TEST_F(RevenueViewModelTest, KeysAreCheckedAndConnectingDropsTheAccountsHistory)
{
    auto model = makeModel();
    // In order: nothing left after trimming, a line break inside, the Unicode line separator
    // inside, and one character over the limit of 16384.
    for (const QString& refused :
        {QStringLiteral("   "), QStringLiteral("a\nb"), QStringLiteral("a\u2028b"), QString(16385, u'k')}) {
        EXPECT_FALSE(model->connectKey(refused));
        EXPECT_EQ(model->errorText(), QStringLiteral("Enter a valid API key."));
    }
    EXPECT_TRUE(keychain.secrets.isEmpty());
    int saved = 0;
    QObject::connect(model.get(), &RevenueViewModel::keySaved, [&saved] { ++saved; });
    EXPECT_TRUE(model->connectKey(QString(16384, u'k')));
    answered(*model);
    EXPECT_EQ(saved, 1);

    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    refresh(*model);
    ASSERT_TRUE(model->hasRecord());
    // The write fails, yet the account's record and its database row are gone afterwards, so
    // figures fetched with the old key are never shown under a new one.
    keychain.failsWrites = true;
    model->connectKey(QStringLiteral("other"));
    answered(*model);
    EXPECT_EQ(saved, 1) << "a key the keychain did not keep stays in the page's field";
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not save this connection. Check the key and local storage."));
    EXPECT_FALSE(model->hasRecord());
    EXPECT_TRUE(database->providerPayloads("revenue").isEmpty());

    model->disconnectAccount();
    answered(*model);
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not finish removing the connection or its local history."));
    // The removal failed, so the old key is still in the keychain and the account still counts as
    // connected.
    EXPECT_TRUE(model->isConnected());
    keychain.failsWrites = false;
    model->disconnectAccount();
    answered(*model);
    EXPECT_FALSE(model->isConnected());
    EXPECT_EQ(model->error(), std::nullopt);

    // The other account has not been asked about yet, so selecting it needs a new read, which now
    // fails.
    keychain.failsReads = true;
    model->select("dodo.test");
    answered(*model);
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not access the integration key in your keyring."));
    EXPECT_FALSE(model->isConnected());
}

TEST_F(RevenueViewModelTest, ALockedDatabaseKeepsTheStoredRows)
{
    keychain.secrets.insert("dodo.live", "key");
    auto model = makeModel();
    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    refresh(*model);
    const QMap<QString, QByteArray> before = database->providerPayloads("revenue");
    {
        larkspire::testing::SqliteWriterProcess writer(folder.path() + "/db.sqlite");
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so
        // the model can still read but not store.
        writer.run("BEGIN IMMEDIATE;");
        writer.run("SELECT 1;");
        // Held once another writer is refused.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Another process tries to take the same lock, and a nonzero exit shows that the
                // writer holds it. If the attempt succeeds, the lock goes when that process exits,
                // and the wait tries again.
                QProcess other;
                other.start(
                    QStringLiteral("sqlite3"), {folder.path() + "/db.sqlite", QStringLiteral("BEGIN IMMEDIATE;")});
                return other.waitForFinished(5000) && other.exitCode() != 0;
            },
            20000));
        live->snapshot = snapshotOf("dodo.live", {usd("2")});
        refresh(*model);
        EXPECT_EQ(model->errorText(), QStringLiteral("Refresh failed. Your last successful data is unchanged."));
        // The fetched amount was 2, but the model still shows 1: a result that cannot be stored
        // must not replace the one in memory either.
        EXPECT_EQ(model->todayAmounts(), QStringList {QStringLiteral("$1.00")});
        writer.run("ROLLBACK;");
    }
    EXPECT_EQ(database->providerPayloads("revenue"), before);
}

TEST_F(RevenueViewModelTest, ALegacyHistoryFileIsImportedOnlyWhenItReads)
{
    // One record too many for an import, though each is valid by itself.
    const RevenueRecords eleven = [this] {
        RevenueRecords records;
        for (int index = 0; index < 11; ++index) {
            const QString id = QStringLiteral("p%1").arg(index);
            records.insert(id, {snapshotOf(id), {}});
        }
        return records;
    }();
    // The record sits under one account's id while its snapshot names another.
    RevenueRecords invalid = oneRecord();
    invalid["dodo.live"].snapshot.providerID = QStringLiteral("dodo.test");
    // Pairs the file's bytes with whether they are imported. The first two differ by one padding
    // byte, at 1048576 and 1048577 bytes, and the last is JSON that breaks off.
    const std::pair<QByteArray, bool> files[] = {
        {fileOf(oneRecord(), 1048576), true},
        {fileOf(oneRecord(), 1048577), false},
        {fileOf(eleven), false},
        {fileOf(invalid), false},
        {"{\"dodo.live\": [", false},
    };
    for (const auto& [bytes, imported] : files) {
        // Rows imported in an earlier round would otherwise be loaded here and look like a
        // successful import.
        database->replaceProviderPayloads("revenue", {});
        writeFile(bytes);
        auto model = makeModel();
        EXPECT_EQ(model->hasRecord(), imported) << bytes.size();
        // An imported file is removed, since its rows are now in the database; a refused one stays
        // where it is.
        EXPECT_EQ(QFileInfo::exists(historyFile()), !imported) << bytes.size();
        EXPECT_EQ(model->errorText(),
            imported ? QString()
                     : QStringLiteral("Could not read revenue history. The existing file has been preserved."));
        EXPECT_EQ(database->providerPayloads("revenue").size(), imported ? 1 : 0);
    }
}

TEST_F(RevenueViewModelTest, AFifoADeviceOrAHugeLegacyFileIsUnreadableAndStays)
{
    QDir().mkpath(QFileInfo(historyFile()).absolutePath());
    // The path is the same in each round, so what was planted must be removed before the next.
    // Planting receives the size limit, as a file has to exceed it to count as huge.
    for (const larkspire::testing::HostileFile& hostile : larkspire::testing::hostileFiles()) {
        SCOPED_TRACE(hostile.name);
        ASSERT_TRUE(hostile.plant(historyFile(), RevenueRecordStore::maximumFileBytes));
        auto model = makeModel();
        EXPECT_FALSE(model->hasRecord());
        EXPECT_EQ(model->errorText(),
            QStringLiteral("Could not read revenue history. The existing file has been preserved."));
        // exists() follows a symbolic link and is false when its target is missing, so the link
        // itself is checked first.
        EXPECT_TRUE(QFileInfo(historyFile()).isSymLink() || QFileInfo::exists(historyFile()));
        ASSERT_TRUE(QFile::remove(historyFile()));
    }
}

TEST_F(RevenueViewModelTest, WithoutADatabaseAnUnreadableFileIsNeverOverwritten)
{
    keychain.secrets.insert("dodo.live", "key");
    writeFile("not json");
    auto model = makeModel(false);
    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    refresh(*model);
    // The refresh is refused even though the provider's answer is valid, because storing it would
    // replace the unreadable file.
    EXPECT_EQ(model->errorText(),
        QStringLiteral("The provider returned an unsupported response. Previous data is unchanged."));
    QFile file(historyFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not json"));
    file.close();

    // A readable file is the store while there is no database.
    ASSERT_TRUE(QFile::remove(historyFile()));
    // A new model, built after the bad file is gone, starts from an empty store. Its provider is
    // new too, so the snapshot has to be set again.
    auto fresh = makeModel(false);
    live->snapshot = snapshotOf("dodo.live", {usd("1")});
    refresh(*fresh);
    EXPECT_EQ(fresh->error(), std::nullopt);
    // The second model can get these records from the history file alone, as neither model has a
    // database.
    EXPECT_EQ(makeModel(false)->records(), fresh->records());
    ASSERT_TRUE(fresh->clearHistory());
    EXPECT_FALSE(QFileInfo::exists(historyFile()));
    EXPECT_TRUE(fresh->records().isEmpty());
}

} // namespace
