/*
 * Exercises TrafficViewModel's provider selection, key handling, refreshes, stored records and
 * timed loop, and the page that shows them. The fixture's make() wires a model to held providers,
 * a keychain queue, a history store and a loop timer, with clock and connectivity read from
 * fixture members that a test may change midway. Keychain answers arrive through the event loop,
 * so tests wait with answered() before looking for a request. The provider then stays silent until
 * answer() runs its stored callbacks. What the model announces through onUpdate collects in
 * updates.
 */
#include "Features/Integrations/TrafficViewModel.h"
#include "Features/Integrations/IntegrationsFeatureModule.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/HeldKeychain.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Features/Smart/MemoryKeychain.h"
#include "Platform/Linux/BootClockTimer.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/timerfd.h>

namespace larkspire {
namespace {

using testing::InMemoryUserDefaults;
using testing::MemoryKeychain;
using testing::TemporaryFolder;

// A fixed instant for both the injected clock and the default snapshot, so ages and spacings come
// out the same on every run.
const QDateTime trafficNow = QDateTime(QDate(2026, 3, 15), QTime(10, 0), utcZone());

// A provider whose answers the test gives, one call at a time.
class HeldTrafficProvider final : public TrafficProvider {
public:
    explicit HeldTrafficProvider(QString identifier) : identifier_(std::move(identifier)) { }
    QString id() const override { return identifier_; }
    // Nothing runs here: the callback waits in the vector, so its size is the number of snapshot
    // requests still unanswered.
    void fetchSnapshot(SnapshotDone done) override { snapshots.push_back(std::move(done)); }
    void fetchHistory(int days, HistoryDone done) override
    {
        // Kept apart from the callbacks because answer() erases those; the requested range can
        // still be checked after the answer.
        historyDays.push_back(days);
        histories.push_back(std::move(done));
    }

    // Answers the oldest waiting snapshot, then the history that follows it.
    void answer(
        ProviderResult<TrafficSnapshot> snapshot, ProviderResult<QList<DailyTraffic>> history = QList<DailyTraffic> {})
    {
        // An ASSERT in a helper returns from the helper alone; the calling test is marked failed
        // but goes on.
        ASSERT_FALSE(snapshots.empty());
        // The callback leaves the vector before it runs, since the model may ask for another
        // snapshot from inside it and push onto this same vector.
        SnapshotDone done = std::move(snapshots.front());
        snapshots.erase(snapshots.begin());
        // Read before the result is moved into the callback, after which it can no longer be
        // relied on.
        const bool succeeds = snapshot.hasValue();
        done(std::move(snapshot));
        // After a successful snapshot the model must have asked for the history from inside
        // done(), or the next check fails. After a failed one the history argument goes unused.
        if (succeeds) {
            ASSERT_FALSE(histories.empty());
            HistoryDone next = std::move(histories.front());
            histories.erase(histories.begin());
            next(std::move(history));
        }
    }

    std::vector<SnapshotDone> snapshots;
    std::vector<HistoryDone> histories;
    std::vector<int> historyDays;

private:
    QString identifier_;
};

// Stands in for real waiting: start() notes the requested seconds and keeps the callback, and the
// loop's next turn comes when the test calls fire().
class RecordingTrafficLoopTimer final : public SleepCountingTimer {
public:
    void start(double seconds, std::function<void()> fired) override
    {
        waits.push_back(seconds);
        next = std::move(fired);
    }
    // Drops the pending callback but leaves waits alone, so a test can still count how often the
    // loop was armed.
    void cancel() override { next = nullptr; }
    // next is emptied before the callback runs, so a turn that arms the timer again keeps its new
    // callback. With nothing armed, the empty function throws std::bad_function_call.
    void fire() { std::exchange(next, nullptr)(); }
    std::vector<double> waits;
    std::function<void()> next;
};

// Two calls with the same arguments compare equal, which lets tests check a stored snapshot
// against a fresh heldSnapshot(). Tests pass another visitor count, such as 5 or 99, where a
// wrongly stored answer has to stand out from the default 12.
TrafficSnapshot heldSnapshot(qint64 visitors = 12, QDateTime capturedAt = trafficNow)
{
    return {visitors, visitors, 40, capturedAt};
}

// One onUpdate call as the tests need it: the history is cut down to its length, and an empty
// snapshot marks an announcement that brought no new data, as when offline or after a failure.
struct TrafficUpdate {
    QString provider;
    std::optional<TrafficSnapshot> snapshot;
    qsizetype days = 0;
};

class TrafficViewModelTest : public ::testing::Test {
protected:
    // Builds a model on the fixture's storage, so a second call reads what the first one stored.
    // It also points plausible and umami at the newest model's providers; finish checking an older
    // model's requests before calling it again. Without a database, the history store has just the
    // JSON file to work with.
    std::unique_ptr<TrafficViewModel> make(
        SleepCountingTimer* timer = nullptr, bool withDatabase = true, KeychainQueue* keychainQueue = nullptr)
    {
        TrafficViewModel::Providers providers;
        auto first = std::make_unique<HeldTrafficProvider>(QStringLiteral("plausible"));
        auto second = std::make_unique<HeldTrafficProvider>(QStringLiteral("umami"));
        // Taken before ownership moves to the model. The pointers stay valid as long as that model
        // lives and dangle afterwards.
        plausible = first.get();
        umami = second.get();
        // Order matters: the first provider is the one selected when the stored choice is unknown
        // or the state is reset.
        providers.push_back(std::move(first));
        providers.push_back(std::move(second));
        // The clock and connectivity lambdas read the fixture's members at the time of the call,
        // so changing now or online affects a model already made.
        auto model = std::make_unique<TrafficViewModel>(TrafficViewModel::Dependencies {
            .providers = std::move(providers),
            .keychain = keychainQueue ? *keychainQueue : queue,
            .defaults = defaults,
            .history = TrafficHistoryStore(file, withDatabase ? &database : nullptr, [this] { return now; }),
            .online = [this] { return online; },
            .loopTimer = timer ? *timer : loopTimer,
            .now = [this] { return now; },
        });
        model->onUpdate
            = [this](const QString& provider, const std::optional<TrafficSnapshot>& shown,
                  const QList<DailyTraffic>& history) { updates.push_back({provider, shown, history.size()}); };
        return model;
    }
    // Once the keychain has answered every question the model asked.
    static void answered(const TrafficViewModel& model)
    {
        // qWaitFor runs the event loop, which lets the queue's answer reach the model on this
        // thread. The 20 seconds are an upper bound; it returns as soon as the condition holds.
        ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isAskingKeychain(); }, 20000));
    }
    // Whether the keychain holds a key for the selected provider, once it has said so.
    static bool isConnected(TrafficViewModel& model)
    {
        // The first call is made for its side effect: it has the model ask the keychain. Its
        // result may still be false, so the answer is read by the second call.
        model.isConnected();
        answered(model);
        return model.isConnected();
    }

    // Declaration order counts: database and file take their paths from folder, and queue is built
    // on keychain. Destruction runs in reverse, so the folder outlives the open database.
    TemporaryFolder folder;
    LocalDataStore database {folder.file(QStringLiteral("db.sqlite")), 10};
    QString file = folder.file(QStringLiteral("Larkspire/Traffic.json"));
    InMemoryUserDefaults defaults;
    MemoryKeychain keychain;
    KeychainQueue queue {keychain, QStringLiteral("com.larkspire.test.traffic.keychain")};
    RecordingTrafficLoopTimer loopTimer;
    QDateTime now = trafficNow;
    bool online = true;
    HeldTrafficProvider* plausible = nullptr;
    HeldTrafficProvider* umami = nullptr;
    std::vector<TrafficUpdate> updates;
};

// The fallback to the first provider stays in memory. The unknown stored value survives, so
// selecting a default must not write it back.
TEST_F(TrafficViewModelTest, AnUnknownStoredProviderSelectsTheFirstAndWritesNothing)
{
    defaults.setValue(QStringLiteral("traffic.provider"), QStringLiteral("matomo"));
    const auto model = make();
    EXPECT_EQ(model->selectedID(), QStringLiteral("plausible"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("traffic.provider")), QStringLiteral("matomo"));
    EXPECT_FALSE(isConnected(*model));
}

TEST_F(TrafficViewModelTest, TheMainThreadGoesOnWhileTheKeychainHoldsItsAnswer)
{
    // Declared before the queue that reads from it, and the queue before the model, so that each
    // outlives its user.
    testing::HeldKeychain held;
    held.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    KeychainQueue heldQueue(held, QStringLiteral("com.larkspire.test.traffic.held"));
    const auto model = make(nullptr, true, &heldQueue);
    model->start();
    ASSERT_TRUE(testing::mainThreadGoesOnWhileReading(held));
    // While the read is held the model counts as not connected and no request goes out, although
    // start() has already run the loop's first turn.
    EXPECT_FALSE(model->isConnected());
    EXPECT_TRUE(plausible->snapshots.empty());

    held.release();
    answered(*model);
    EXPECT_TRUE(model->isConnected());
    ASSERT_EQ(plausible->snapshots.size(), 1U) << "the loop's first turn waited for the key";
    plausible->answer(heldSnapshot());
    EXPECT_TRUE(model->record());
    // The 30 second wait is armed once the attempt has ended, so the time spent on the keychain
    // and the provider is not part of it.
    EXPECT_EQ(loopTimer.waits, std::vector<double>({30}));
}

TEST_F(TrafficViewModelTest, AModelGoneWhileTheKeychainHoldsItsAnswerIsNotTouched)
{
    testing::HeldKeychain held;
    held.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    KeychainQueue heldQueue(held, QStringLiteral("com.larkspire.test.traffic.held"));
    auto model = make(nullptr, true, &heldQueue);
    bool isFinished = false;
    // The completion captures a local flag. It must stay unset, because a model that is gone
    // reports neither through its completion nor through onUpdate.
    model->refresh(true, now, [&isFinished] { isFinished = true; });
    ASSERT_TRUE(testing::droppedWhileReading(model, held, heldQueue));
    EXPECT_FALSE(isFinished);
    EXPECT_TRUE(updates.empty());
}

TEST_F(TrafficViewModelTest, ARefreshStoresTheRecordAndAnnouncesIt)
{
    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    const auto model = make();
    // Settling the key first lets the refresh below reach the provider at once, so isLoading() and
    // answer() need no further wait.
    ASSERT_TRUE(isConnected(*model));
    model->refresh(true, now);
    EXPECT_TRUE(model->isLoading());
    plausible->answer(heldSnapshot(), QList<DailyTraffic> {{trafficNow.addDays(-1), 9, std::nullopt}});
    EXPECT_EQ(plausible->historyDays, std::vector<int>({31}));
    EXPECT_FALSE(model->isLoading());
    ASSERT_TRUE(model->record());
    EXPECT_EQ(model->record()->snapshot, heldSnapshot());
    // The fixture passed a database, so the record is looked up there, keyed by the provider's
    // identifier.
    EXPECT_EQ(database.providerRecords<TrafficRecord>(QStringLiteral("traffic")).keys(), QStringList({"plausible"}));
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(updates[0].provider, QStringLiteral("plausible"));
    EXPECT_EQ(updates[0].days, 1);
    EXPECT_EQ(model->visitorNumberText(), QStringLiteral("12"));

    // Restarted, the record is read back.
    EXPECT_EQ(make()->record(), model->record());
}

TEST_F(TrafficViewModelTest, AttemptsAreSpacedByVisibilityUnlessForced)
{
    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    const auto model = make();
    model->setVisible(true);
    // Sets the base for the spacing below: this attempt counts as made at now, and its answer
    // leaves the request queue empty for the first case.
    model->refresh(false, now);
    answered(*model);
    plausible->answer(heldSnapshot());
    struct Case {
        bool isVisible;
        bool force;
        int secondsLater;
        bool fetches;
    };
    // Unforced attempts need 60 seconds while visible and 900 while hidden. From 10:00:00, the one
    // at 10:00:59 is refused and 10:01:00 fetches; hidden, 10:15:59 is refused and 10:16:00
    // fetches. The forced one a second later goes through regardless.
    const std::vector<Case> cases {
        {true, false, 59, false},
        {true, false, 60, true},
        {false, false, 899, false},
        {false, false, 900, true},
        {false, true, 1, true},
    };
    QDateTime last = now;
    for (const Case& entry : cases) {
        model->setVisible(entry.isVisible);
        const QDateTime at = last.addSecs(entry.secondsLater);
        model->refresh(entry.force, at);
        EXPECT_EQ(plausible->snapshots.size(), entry.fetches ? 1U : 0U) << entry.secondsLater;
        if (entry.fetches) {
            plausible->answer(heldSnapshot());
            // Moves on just after a fetch. A refused attempt does not restart the spacing, which
            // is why 59 and 60 are both measured from the same start.
            last = at;
        }
    }
}

TEST_F(TrafficViewModelTest, OfflineAndRunningAttemptsSendNothing)
{
    const auto model = make();
    online = false;
    model->refresh(true, now);
    EXPECT_TRUE(model->isOffline());
    // An offline attempt still announces itself, without a snapshot.
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_FALSE(updates[0].snapshot);
    EXPECT_TRUE(plausible->snapshots.empty());

    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    // From here plausible belongs to this second model, so the first one's empty request list had
    // to be checked above.
    const auto connected = make();
    online = true;
    connected->refresh(true, now);
    // Force skips the spacing but not an attempt already under way, even one still waiting for its
    // key; a single request results.
    connected->refresh(true, now);
    answered(*connected);
    EXPECT_EQ(plausible->snapshots.size(), 1U);
}

TEST_F(TrafficViewModelTest, FailuresKeepTheRecordAndShowTheirMessage)
{
    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    const auto model = make();
    model->refresh(true, now);
    answered(*model);
    plausible->answer(heldSnapshot());
    struct Case {
        ProviderResult<TrafficSnapshot> snapshot;
        ProviderResult<QList<DailyTraffic>> history;
        const char* message;
    };
    QList<DailyTraffic> tooLong;
    // Days run backwards from yesterday without duplicates, so the length of 401 entries is what
    // makes this history unacceptable.
    for (int day = 0; day < 401; ++day) {
        tooLong.append({trafficNow.addDays(-day - 1), 1, std::nullopt});
    }
    // Each row fails at a different point: snapshot refused, history refused, transfer failed,
    // snapshot dated 301 seconds ahead of the clock, history too long. In the fourth row the
    // history is still requested, so the date is not rejected before that.
    const std::vector<Case> cases {
        {ProviderError::unauthorized, QList<DailyTraffic> {}, "Check the API key and its read permissions."},
        {heldSnapshot(), ProviderError::incompleteHistory,
            "The provider history is incomplete. Previous data is unchanged."},
        {ProviderFailure(TransferFailure {QNetworkReply::TimeoutError, {}}), QList<DailyTraffic> {},
            "Refresh failed. Your last successful data is unchanged."},
        {heldSnapshot(5, trafficNow.addSecs(301)), QList<DailyTraffic> {},
            "The provider returned an unsupported response. Previous data is unchanged."},
        {heldSnapshot(5), tooLong, "The provider returned an unsupported response. Previous data is unchanged."},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.message);
        updates.clear();
        // Forced because the clock stands still here; an unforced attempt would fall inside the
        // spacing and send nothing.
        model->refresh(true, now);
        plausible->answer(entry.snapshot, entry.history);
        EXPECT_EQ(model->errorText(), QString::fromUtf8(entry.message));
        EXPECT_EQ(model->record()->snapshot, heldSnapshot());
        // Even an unauthorized answer leaves the key in place; removing it is left to
        // disconnectProvider().
        EXPECT_TRUE(model->isConnected());
        ASSERT_EQ(updates.size(), 1U);
        // The kept record is not announced again: a listener sees an empty snapshot for the
        // failure.
        EXPECT_FALSE(updates[0].snapshot);
    }
}

TEST_F(TrafficViewModelTest, AnAnswerThatOutlivedASelectionChangesNothing)
{
    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    const auto model = make();
    model->refresh(true, now);
    // The request must be out before the selection changes, otherwise there would be no late
    // answer to test.
    answered(*model);
    model->select(QStringLiteral("umami"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("traffic.provider")), QStringLiteral("umami"));
    EXPECT_FALSE(isConnected(*model));
    // Drops what the switch itself announced, so that anything found below came from the late
    // answer.
    updates.clear();
    // The model still owns the deselected provider, so its callback can run. answer() also
    // requires the history request to follow, so the late result is discarded after that step.
    plausible->answer(heldSnapshot());
    EXPECT_FALSE(model->isLoading());
    EXPECT_TRUE(model->records().isEmpty());
    EXPECT_TRUE(updates.empty());
}

TEST_F(TrafficViewModelTest, ConnectingChecksTheKeyAndStartsTheProviderAfresh)
{
    const auto model = make();
    struct Case {
        QString key;
        bool accepted;
    };
    // Blanks at the ends are trimmed, while a line break inside, including U+2028, refuses the
    // key. The length limit is 16384 characters: that many pass, one more does not.
    const std::vector<Case> cases {
        {QString(), false},
        {QStringLiteral(" \n "), false},
        {QStringLiteral("ab\ncd"), false},
        {QStringLiteral("ab\u2028cd"), false},
        {QString(16385, u'k'), false},
        {QString(16384, u'k'), true},
        {QStringLiteral("  key-1 \n"), true},
    };
    int saved = 0;
    QObject::connect(model.get(), &TrafficViewModel::keySaved, [&saved] { ++saved; });
    for (const Case& entry : cases) {
        EXPECT_EQ(model->connectProvider(entry.key), entry.accepted) << entry.key.size();
        // An accepted key is saved through the queue, so keySaved and the error text are settled
        // after this wait.
        answered(*model);
        EXPECT_EQ(model->errorText(), entry.accepted ? QString() : QStringLiteral("Enter a valid API key."));
    }
    // Two rows are accepted, and the later one replaced the stored key, without its surrounding
    // blanks.
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(keychain.secrets.value(QStringLiteral("plausible")), QStringLiteral("key-1"));
    EXPECT_TRUE(model->isConnected());

    // The provider's old record goes with a new key, also when the keyring then refuses it.
    model->refresh(true, now);
    plausible->answer(heldSnapshot());
    // Any value set here makes the keychain refuse the save. The old record is already dropped by
    // then, yet the provider still counts as connected.
    keychain.failure = -25300;
    model->connectProvider(QStringLiteral("key-2"));
    answered(*model);
    EXPECT_EQ(saved, 2) << "a key the keyring did not keep stays in the page's field";
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not save this connection. Check the key and local storage."));
    EXPECT_FALSE(model->record());
    EXPECT_TRUE(model->isConnected());
}

TEST_F(TrafficViewModelTest, AKeyringThatCannotBeReadSaysSo)
{
    keychain.failure = -25293;
    const auto model = make();
    // A failed read also counts as not connected; the error text is what tells it apart from a key
    // that was not there.
    EXPECT_FALSE(isConnected(*model));
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not access the integration key in your keyring."));
}

TEST_F(TrafficViewModelTest, DisconnectingRemovesTheKeyAndTheRecord)
{
    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    const auto model = make();
    model->refresh(true, now);
    answered(*model);
    plausible->answer(heldSnapshot());
    // A refused removal must leave both key and record, so that the user can try again from an
    // unchanged state; the second attempt then removes both.
    keychain.failure = -25300;
    model->disconnectProvider();
    answered(*model);
    EXPECT_EQ(model->errorText(), QStringLiteral("Could not finish removing the connection or its local history."));
    EXPECT_TRUE(model->isConnected());
    EXPECT_TRUE(model->record());
    keychain.failure.reset();
    model->disconnectProvider();
    answered(*model);
    EXPECT_FALSE(model->isConnected());
    EXPECT_FALSE(model->record());
    EXPECT_TRUE(model->errorText().isEmpty());
    EXPECT_TRUE(keychain.secrets.isEmpty());
    EXPECT_TRUE(database.providerRecords<TrafficRecord>(QStringLiteral("traffic")).isEmpty());
}

TEST_F(TrafficViewModelTest, SitesAndHostsAreStoredTrimmedUnderTheSelectedProvidersKey)
{
    const auto model = make();
    model->setSiteIdentifier(QStringLiteral("  example.org \n"));
    // The host goes under Umami's key even though Plausible is selected, whereas the site
    // identifier follows the selection.
    model->setUmamiHost(QStringLiteral(" stats.example.org "));
    model->select(QStringLiteral("umami"));
    model->setSiteIdentifier(QStringLiteral(" 0b6f1c1e-8d7a-4c57-9a55-3a2f9f3c1d2e "));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("traffic.plausible.site")), QStringLiteral("example.org"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("traffic.umami.host")), QStringLiteral("stats.example.org"));
    EXPECT_EQ(model->siteIdentifier(), QStringLiteral("0b6f1c1e-8d7a-4c57-9a55-3a2f9f3c1d2e"));
}

TEST_F(TrafficViewModelTest, ClearingAndResettingEmptyTheRecordsAndStopTheLoop)
{
    keychain.secrets.insert(QStringLiteral("umami"), QStringLiteral("key"));
    defaults.setValue(QStringLiteral("traffic.provider"), QStringLiteral("umami"));
    // Without a database the record lands in the JSON file, whose removal can then be checked
    // directly.
    const auto model = make(nullptr, false);
    model->start();
    answered(*model);
    umami->answer(heldSnapshot());
    ASSERT_TRUE(QFileInfo::exists(file));
    model->resetLocalState();
    EXPECT_FALSE(model->isLooping());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(model->records().isEmpty());
    EXPECT_EQ(model->selectedID(), QStringLiteral("plausible"));
    // The reset puts the first provider back in memory but leaves the stored choice as it was.
    EXPECT_EQ(defaults.stringValue(QStringLiteral("traffic.provider")), QStringLiteral("umami"));
    // An empty callback shows that the pending wait was cancelled, so no later turn can refill the
    // cleared records.
    EXPECT_FALSE(loopTimer.next);
}

TEST_F(TrafficViewModelTest, TheLoopWaitsThirtySecondsAfterEachAttemptAndAStoppedLoopsAnswerIsDropped)
{
    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    const auto model = make();
    model->start();
    // A second start() must not begin a second loop; one request and one recorded wait prove it.
    model->start();
    answered(*model);
    ASSERT_EQ(plausible->snapshots.size(), 1U);
    plausible->answer(heldSnapshot());
    EXPECT_EQ(loopTimer.waits, std::vector<double>({30}));
    // The next turn finds the last attempt too recent while hidden.
    now = now.addSecs(30);
    loopTimer.fire();
    EXPECT_TRUE(plausible->snapshots.empty());
    EXPECT_EQ(loopTimer.waits.size(), 2U);
    now = now.addSecs(900);
    loopTimer.fire();
    ASSERT_EQ(plausible->snapshots.size(), 1U);
    // Stopped with a request in flight. Its answer of 99 visitors must neither replace the stored
    // 12, nor be announced, nor arm a third wait.
    model->stop();
    updates.clear();
    plausible->answer(heldSnapshot(99));
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(model->record()->snapshot, heldSnapshot());
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(loopTimer.waits.size(), 2U);
}

// The armed wait of a timerfd as the kernel reports it: its clock and the seconds left.
std::optional<std::pair<int, double>> armedBootClockTimer()
{
    // Linux lists one fdinfo entry per open descriptor, and those of timerfds carry clockid and
    // it_value lines. The first armed one found is returned, whatever its clock, so the process
    // should have no other.
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fdinfo")).entryInfoList(QDir::Files)) {
        QFile info(entry.filePath());
        // A descriptor may have closed since the listing, so an unreadable entry is passed over.
        if (!info.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromLatin1(info.readAll());
        static const QRegularExpression clock(QStringLiteral("clockid: (\\d+)"));
        static const QRegularExpression value(QStringLiteral("it_value: \\((\\d+), (\\d+)\\)"));
        const auto clockMatch = clock.match(text);
        const auto valueMatch = value.match(text);
        // An it_value of zero seconds and zero nanoseconds means the timer is disarmed.
        if (clockMatch.hasMatch() && valueMatch.hasMatch()
            && (valueMatch.captured(1).toLongLong() > 0 || valueMatch.captured(2).toLongLong() > 0)) {
            // The kernel gives seconds and nanoseconds: (29, 500000000) becomes 29.5.
            return std::pair {clockMatch.captured(1).toInt(),
                valueMatch.captured(1).toDouble() + valueMatch.captured(2).toDouble() / 1e9};
        }
    }
    return std::nullopt;
}

TEST_F(TrafficViewModelTest, TheLoopWaitsOnTheClockThatCountsSuspend)
{
    keychain.secrets.insert(QStringLiteral("plausible"), QStringLiteral("key"));
    // Declared before the model, which keeps a reference to it and must be destroyed first.
    BootClockTimer timer;
    const auto model = make(&timer);
    model->start();
    answered(*model);
    plausible->answer(heldSnapshot());
    const auto armed = armedBootClockTimer();
    ASSERT_TRUE(armed);
    // CLOCK_BOOTTIME goes on counting while the machine is suspended, unlike CLOCK_MONOTONIC, so a
    // wait can run out during sleep.
    EXPECT_EQ(armed->first, CLOCK_BOOTTIME);
    // The remaining time shrinks from 30 as soon as the timer is armed; the range allows just
    // under a second to pass before the reading.
    EXPECT_GT(armed->second, 29);
    EXPECT_LE(armed->second, 30);
    model->stop();
    EXPECT_FALSE(armedBootClockTimer());
}

TEST_F(TrafficViewModelTest, ThePageConnectsAndShowsTheCountsTheModelKeeps)
{
    now = QDateTime::currentDateTimeUtc();
    const auto model = make();
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    // Connected before the page is created, so that binding errors during creation are caught too.
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    QQmlComponent component(&engine,
        QmlModuleImports::url(
            QStringLiteral("Larkspire.Features.Integrations"), QStringLiteral("Views/TrafficView.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> page(component.create());
    ASSERT_NE(page, nullptr);
    // As the pager does: the model after the page is made.
    page->setProperty("model", QVariant::fromValue<QObject*>(model.get()));
    // isVisible() also takes hidden parents into account, and a name that is not found counts as
    // not shown.
    const auto shown = [&page](const char* name) {
        const auto* item = page->findChild<QQuickItem*>(QString::fromLatin1(name));
        return item != nullptr && item->isVisible();
    };
    const auto text = [&page](const char* name) {
        const QObject* item = page->findChild<QObject*>(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    };
    // Giving the page a model marks that model visible, which shortens its refresh spacing.
    EXPECT_TRUE(model->isVisible());
    EXPECT_TRUE(shown("trafficConnectForm"));
    EXPECT_EQ(text("trafficTitle"), QStringLiteral("Connect Plausible"));

    // A key made of blanks connects nothing.
    page->setProperty("site", QStringLiteral(" example.org "));
    page->setProperty("token", QStringLiteral(" \n"));
    QMetaObject::invokeMethod(page.get(), "connectAccount");
    EXPECT_FALSE(model->isConnected());
    page->setProperty("token", QStringLiteral("key"));
    QMetaObject::invokeMethod(page.get(), "connectAccount");
    EXPECT_EQ(page->property("token").toString(), QStringLiteral("key")) << "kept until the keyring has it";
    // The save finishes through the event loop; waiting for both conditions means the page has
    // cleared its field by the next check.
    ASSERT_TRUE(QTest::qWaitFor([&model] { return model->isConnected() && !model->isAskingKeychain(); }, 20000));
    EXPECT_TRUE(page->property("token").toString().isEmpty());
    EXPECT_EQ(text("trafficTitle"), QStringLiteral("example.org"));
    // Saving the key starts a refresh by itself; the test has not asked for one.
    EXPECT_TRUE(shown("trafficLoading"));
    ASSERT_EQ(plausible->snapshots.size(), 1U);
    plausible->answer(TrafficSnapshot {3, 12345, 900, now});
    EXPECT_TRUE(shown("trafficCounts"));
    // The page formats with the system locale, so the expected text is built the same way instead
    // of being spelled out.
    EXPECT_EQ(text("trafficVisitors"), QLocale::system().toString(12345));
    EXPECT_EQ(text("trafficVisitorsCaption"), QStringLiteral("visitors today"));
    EXPECT_TRUE(shown("trafficLive"));
    EXPECT_EQ(text("trafficPageviews"), QStringLiteral("900 pageviews"));
    EXPECT_TRUE(text("trafficStatus").startsWith(QStringLiteral("Updated "))) << text("trafficStatus").toStdString();
    EXPECT_EQ(text("trafficProviderName"), QStringLiteral("Plausible"));

    online = false;
    model->refreshNow(true);
    EXPECT_EQ(text("trafficStatus"), QStringLiteral("Offline · last saved data"));
    EXPECT_FALSE(shown("trafficLive"));

    // Switching provider drops the typed key and shows the other's form.
    online = true;
    page->setProperty("token", QStringLiteral("half-typed"));
    // QML functions take their untyped arguments as QVariant, so the string has to be wrapped for
    // the call to match.
    QMetaObject::invokeMethod(page.get(), "selectProvider", Q_ARG(QVariant, QStringLiteral("umami")));
    answered(*model);
    EXPECT_TRUE(page->property("token").toString().isEmpty());
    EXPECT_EQ(text("trafficTitle"), QStringLiteral("Connect Umami"));
    EXPECT_TRUE(shown("trafficHostField"));
    // Destroying the page must hide the model, which outlives it.
    page.reset();
    EXPECT_FALSE(model->isVisible());
    // The streamed text is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

TEST(TrafficFeatureTest, TheIntegrationsGiveTheRevenueAndTrafficHomePages)
{
    const IntegrationsFeatureModule module([] { return true; });
    QStringList pages;
    for (const FeatureHomePage& page : module.homePages()) {
        pages.append(page.page);
    }
    // Comparing whole lists checks the order of the home pages as well as their names.
    EXPECT_EQ(pages, QStringList({"revenue", "traffic"}));
}

} // namespace
} // namespace larkspire
