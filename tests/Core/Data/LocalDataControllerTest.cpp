/*
 * Runs LocalDataController against a real LocalDataStore in a temporary folder, an in-memory
 * secret store and a settings file. The fixture fills the controller's participants with closures
 * that append a name to one shared list, so a test can check which parts were told to clear and in
 * what order. A typical test fills the database, builds a controller, runs a deletion, then counts
 * rows through a separate raw connection. Tests that swap a participant do so before building the
 * controller, which receives the participants at construction.
 */
#include "Core/Data/LocalDataController.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/KeychainVault.h"
#include "Platform/InactiveSecretStore.h"
#include "Platform/Linux/FileUserDefaults.h"

#include "Core/Data/RawDatabase.h"
#include "Support/TemporaryFolder.h"

#include <QMap>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::RawDatabase;
using testing::TemporaryFolder;

const QString integrations = QStringLiteral("com.tamberlowen.Larkspire.integrations");
const QString device = QStringLiteral("com.tamberlowen.Larkspire.device");
// One fixed instant serves as both the event's time and the present, so no result depends on the
// clock of the machine.
const QDateTime controllerStart = QDateTime::fromSecsSinceEpoch(1700000000, utcZone());

// The system's secret store, kept in memory for these tests.
class MemorySecretStore final : public SecretStore {
public:
    Lookup find(const QString& service, const QString& account, SecretPrompt) override
    {
        // Service and account together form the key. A missing item yields a default Lookup, a
        // stored one its bytes with a success status.
        const auto found = items.constFind({service, account});
        return found == items.cend() ? Lookup {} : Lookup {KeychainStatus::success, *found};
    }
    qint32 store(const QString& service, const QString& account, const QByteArray& secret, SecretPrompt) override
    {
        // Inserting replaces the secret already held for the same pair, so the latest save wins.
        items.insert({service, account}, secret);
        return KeychainStatus::success;
    }
    qint32 remove(const QString& service, const QString& account) override
    {
        // Removing an item that is not there also reports success.
        items.remove({service, account});
        return KeychainStatus::success;
    }
    qint32 removeAll(const QString& service) override
    {
        // Matches on the service alone, whatever the account. Items of another service stay, which
        // is what lets the full reset test find the device key afterwards.
        items.removeIf([&](const auto& item) { return item.key().first == service; });
        return KeychainStatus::success;
    }
    QMap<std::pair<QString, QString>, QByteArray> items;
};

class LocalDataControllerTest : public ::testing::Test {
protected:
    LocalDataControllerTest()
    {
        // The module's raw value becomes part of the entry, for example "candidates:clipboard", so
        // tests can tell modules apart.
        participants.removeCandidates = [this](ModuleID module) { calls << "candidates:" + rawValue(module); };
        // Builds one recording closure for each participant. It keeps the bare pointer to the
        // name, which is fine for string literals because they live as long as the program.
        const auto record = [this](const char* name) { return [this, name] { calls << QString::fromLatin1(name); }; };
        participants.removeAllCandidates = record("allCandidates");
        participants.forgetClipboardChoices = record("clipboardChoices");
        participants.clearSmartCache = record("smartCache");
        participants.clearRevenueHistory = record("revenueHistory");
        participants.clearTrafficHistory = record("trafficHistory");
        participants.resetRevenue = record("resetRevenue");
        participants.resetTraffic = record("resetTraffic");
        participants.clearReminders = record("reminders");
        participants.resetFileTray = record("fileTray");
        participants.resetFileShelf = record("fileShelf");
        participants.clearInbox = record("inbox");
        participants.resetSettings = [this] {
            calls << "settings";
            // Takes the stored keys at the moment of the callback, so a test can tell what was
            // already wiped by then from what is there once the reset ends.
            settingsSeenDuringReset = defaults.storedKeys();
        };
    }

    LocalDataController controller(LocalDataStore* withStore, KeychainVault& keychainVault)
    {
        // The controller gets a function that returns the store, not the store itself; a null
        // result stands for a database that could not be opened. The vault is a parameter so that
        // a test can pass one that fails.
        return LocalDataController([withStore] { return withStore; }, LocalKeychain(integrations, keychainVault),
            defaults, true, participants);
    }
    void fillDatabase()
    {
        // Puts a row into each table the tests later count, so that a count of 0 after a deletion
        // proves something was removed.
        store.saveForLater(QStringLiteral("pinned text"), std::nullopt);
        CandidateEvent event;
        event.id = QUuid::createUuid();
        event.module = ModuleID::revenue;
        event.createdAt = controllerStart;
        store.recordShownEvent(event, controllerStart);
        store.setSmartCacheData("x", QString(64, QLatin1Char('a')), controllerStart.addDays(1), controllerStart);
        store.recordDiagnosticsExport(DiagnosticsReportStyle::raw, controllerStart);
        store.replaceProviderPayloads(QStringLiteral("revenue"), {{"stripe", "{}"}});
    }
    QString rows(const char* table)
    {
        // SQL cannot bind a table name as a parameter, so it is joined into the text. The count
        // comes back as a string, hence the comparisons with "0" and "1", and the separate
        // connection sees committed changes only.
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table + ";";
        return RawDatabase(store.databasePath()).value(sql.constData());
    }
    // Error is deduced from the expected value. An exception of another type is not caught here
    // and fails the test through GoogleTest.
    template <typename Error> static void expectThrows(const std::function<void()>& operation, const Error& expected)
    {
        try {
            operation();
            ADD_FAILURE() << "nothing thrown";
        } catch (const Error& error) {
            EXPECT_EQ(error, expected);
        }
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // store and settings file inside it, and the secrets before the vault that uses them.
    TemporaryFolder folder;
    LocalDataStore store {folder.file(QStringLiteral("ClipboardHistory.sqlite")), 10};
    FileUserDefaults defaults {folder.file(QStringLiteral("settings.json")), {}};
    MemorySecretStore secrets;
    KeychainVault vault {secrets};
    LocalDataController::Participants participants;
    QStringList calls;
    QStringList settingsSeenDuringReset;
};

TEST_F(LocalDataControllerTest, ClearingTheClipboardHistoryRemovesPinnedRowsAndItsCandidates)
{
    fillDatabase();
    auto subject = controller(&store, vault);
    subject.clearClipboardHistory();
    EXPECT_EQ(rows("clipboard_history"), QStringLiteral("0"));
    // The shown event stays: clearing the clipboard must not reach into other tables.
    EXPECT_EQ(rows("event_history"), QStringLiteral("1"));
    EXPECT_EQ(calls, QStringList({"candidates:clipboard", "candidates:secretGuard", "clipboardChoices"}));
}

TEST_F(LocalDataControllerTest, ClearingTheSmartCacheEmptiesTableAndMemory)
{
    fillDatabase();
    auto subject = controller(&store, vault);
    subject.clearSmartDecisionCache();
    EXPECT_EQ(rows("smart_decision_cache"), QStringLiteral("0"));
    EXPECT_EQ(calls, QStringList({"smartCache"}));
}

TEST_F(LocalDataControllerTest, ClearingIntegrationHistoryKeepsTheKeysAndReportsTheFirstFailureLast)
{
    fillDatabase();
    vault.save("key", integrations, "stripe");
    // Records its name before throwing, so the list shows that the call took place as well as what
    // followed it.
    participants.clearRevenueHistory = [this] {
        calls << "revenueHistory";
        throw LocalDataStoreError(LocalDataStoreError::Kind::queryFailed, QStringLiteral("revenue file"));
    };
    auto subject = controller(&store, vault);
    expectThrows<LocalDataStoreError>([&] { subject.clearIntegrationHistory(); },
        LocalDataStoreError(LocalDataStoreError::Kind::queryFailed, QStringLiteral("revenue file")));
    // Traffic and both candidate removals still run after the revenue failure, which is thrown
    // only once they are done.
    EXPECT_EQ(calls, QStringList({"revenueHistory", "trafficHistory", "candidates:revenue", "candidates:traffic"}));
    EXPECT_EQ(rows("provider_series"), QStringLiteral("0"));
    EXPECT_EQ(vault.read(integrations, "stripe"), QStringLiteral("key"));
}

TEST_F(LocalDataControllerTest, FullResetEmptiesEverythingButKeepsTheInstallIdentifier)
{
    fillDatabase();
    vault.save("key", integrations, "stripe");
    vault.save("signing", device, "device-signing-key");
    defaults.setValue(QStringLiteral("isClipboardHistoryEnabled"), false);
    defaults.setValue(QString::fromLatin1(LocalDataController::installIdentifierKey), QStringLiteral("install-1"));

    auto subject = controller(&store, vault);
    subject.resetAllLocalData();

    for (const char* table : {"clipboard_history", "clipboard_secret_metadata", "event_history", "provider_series",
             "smart_decision_cache", "diagnostics_metadata"}) {
        EXPECT_EQ(rows(table), QStringLiteral("0")) << table;
    }
    EXPECT_EQ(vault.read(integrations, "stripe"), std::nullopt);
    EXPECT_EQ(vault.read(device, "device-signing-key"), QStringLiteral("signing"));
    EXPECT_EQ(calls,
        QStringList({"reminders", "smartCache", "resetRevenue", "resetTraffic", "fileTray", "fileShelf", "inbox",
            "allCandidates", "clipboardChoices", "settings"}));
    // No key was left when the settings participant ran, yet the install identifier is there
    // afterwards, so it is put back after that call.
    EXPECT_TRUE(settingsSeenDuringReset.isEmpty());
    EXPECT_EQ(defaults.storedKeys(), QStringList({LocalDataController::installIdentifierKey}));
    EXPECT_EQ(defaults.stringValue(QString::fromLatin1(LocalDataController::installIdentifierKey)), "install-1");
}

TEST_F(LocalDataControllerTest, WithoutADatabaseSingleDeletionsStopAndTheFullResetGoesOn)
{
    vault.save("key", integrations, "stripe");
    auto subject = controller(nullptr, vault);
    const LocalDataController::Failure unavailable(LocalDataController::Failure::Kind::databaseUnavailable);
    expectThrows([&] { subject.clearClipboardHistory(); }, unavailable);
    expectThrows([&] { subject.clearSmartDecisionCache(); }, unavailable);
    expectThrows([&] { subject.clearIntegrationHistory(); }, unavailable);
    // The missing database is noticed before any participant runs, so a refused deletion has no
    // partial effect.
    EXPECT_TRUE(calls.isEmpty());

    expectThrows([&] { subject.resetAllLocalData(); }, unavailable);
    // The full reset still calls its ten participants and empties the keychain, then reports the
    // missing database at the end.
    EXPECT_EQ(calls.size(), 10);
    EXPECT_EQ(vault.read(integrations, "stripe"), std::nullopt);
    EXPECT_EQ(unavailable.description(),
        QStringLiteral("The local database is unavailable. Restart Larkspire and try again."));
}

TEST_F(LocalDataControllerTest, DatabaseFailureIsReportedBeforeAKeychainFailureAndRolledBack)
{
    fillDatabase();
    // The trigger fires for each deleted row, so it needs the provider row from fillDatabase to
    // make the deletion fail.
    ASSERT_EQ(RawDatabase(store.databasePath())
                  .execute("CREATE TRIGGER refuse BEFORE DELETE ON provider_series BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END;"),
        SQLITE_OK);
    // Gives the reset a second failure, in the keychain, to show that the database error is the
    // one thrown.
    InactiveSecretStore noSecrets;
    KeychainVault unavailableVault(noSecrets);
    auto subject = controller(&store, unavailableVault);
    try {
        subject.resetAllLocalData();
        FAIL() << "nothing thrown";
    } catch (const LocalDataStoreError& error) {
        EXPECT_EQ(error.kind(), LocalDataStoreError::Kind::schemaFailed);
    }
    // The clipboard row is still there because a failed deletion in one table must leave the
    // others whole.
    EXPECT_EQ(rows("clipboard_history"), QStringLiteral("1"));
    EXPECT_EQ(calls.size(), 10);
}

TEST_F(LocalDataControllerTest, StoreOpenedLaterIsUsed)
{
    // The lambda reads this variable by reference at each call, so the same controller fails while
    // it is null and works once it points to the store.
    LocalDataStore* current = nullptr;
    LocalDataController subject([&] { return current; }, LocalKeychain(integrations, vault), defaults, true, {});
    EXPECT_THROW(subject.clearClipboardHistory(), LocalDataController::Failure);
    store.saveForLater(QStringLiteral("text"), std::nullopt);
    current = &store;
    subject.clearClipboardHistory();
    EXPECT_EQ(rows("clipboard_history"), QStringLiteral("0"));
}

} // namespace
} // namespace larkspire
