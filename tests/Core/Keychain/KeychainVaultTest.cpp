/*
 * Checks the vault against a running Secret Service session, using secret-tool as a second way to
 * plant and look up keyring items behind the vault's back. The vault keeps the secrets of several
 * services in one JSON item and takes in older items, stored one per account, when they are read.
 * A vault remembers what it has loaded, so tests build a new `KeychainVault(store)` to see what a
 * later run would see. Failures are injected by a store placed between a vault and the real one.
 * The session is shared by the suite, so its items are cleared before each test.
 */
#include "Core/Keychain/KeychainVault.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Platform/InactiveSecretStore.h"
#include "Platform/Linux/KeychainModule/LibsecretSecretStore.h"

#include "Core/Keychain/SecretServiceSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::SecretServiceSession;

const QString vaultIntegrations = QStringLiteral("com.tamberlowen.Larkspire.integrations");
const QString vaultDevice = QStringLiteral("com.tamberlowen.Larkspire.device");
// This attribute is what tells our items from those of another application that uses the same
// service and account.
const QString schema = QString::fromLatin1(LibsecretSecretStore::schemaName);

// The real store, failing its next few calls the way a locked keyring or a cancelled unlock prompt does.
class InterruptedSecretStore final : public SecretStore {
public:
    explicit InterruptedSecretStore(SecretStore& real) : real_(real) { }
    int failuresLeft = 0;
    qint32 failure = KeychainStatus::interactionNotAllowed;
    // Every call that reached the store, failed or not.
    int calls = 0;

    Lookup find(const QString& service, const QString& account, SecretPrompt prompt) override
    {
        // An injected failure carries its status and an empty secret, and the real store is not
        // asked.
        return fails() ? Lookup {failure, {}} : real_.find(service, account, prompt);
    }
    qint32 store(const QString& service, const QString& account, const QByteArray& secret, SecretPrompt prompt) override
    {
        return fails() ? failure : real_.store(service, account, secret, prompt);
    }
    qint32 remove(const QString& service, const QString& account) override
    {
        return fails() ? failure : real_.remove(service, account);
    }
    qint32 removeAll(const QString& service) override { return fails() ? failure : real_.removeAll(service); }

private:
    bool fails()
    {
        ++calls;
        // Uses up one failure per call and stops at zero: with `failuresLeft` at 1, the first call
        // fails and leaves 0, and the next goes through without making the count negative.
        return failuresLeft > 0 && failuresLeft-- > 0;
    }
    SecretStore& real_;
};

// Turns a thrown KeychainFailure into its status so that a test can compare it. Any other
// exception passes through and fails the test.
qint32 statusOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const KeychainFailure& failure) {
        return failure.status();
    }
    return KeychainStatus::success;
}

class KeychainVaultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Started once for the whole suite. Where it cannot be started the pointer stays null, and
        // `SetUp` decides what that means.
        if (SecretServiceSession::unavailableReason().isEmpty()) {
            session = new SecretServiceSession;
        }
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }

    void SetUp() override
    {
        if (!session) {
            // A missing session is a failure where one is expected and a skip elsewhere, so that a
            // machine set up for these tests cannot pass by skipping them.
            if (SecretServiceSession::isExpected()) {
                FAIL() << SecretServiceSession::unavailableReason().toStdString();
            }
            GTEST_SKIP() << SecretServiceSession::unavailableReason().toStdString();
        }
        ASSERT_TRUE(session->isRunning()) << session->failure().toStdString();
        // Removes what earlier tests left under our schema, the vault item included, and then
        // items under the generic schema. The results are not checked, as there may be nothing to
        // clear.
        session->secretTool({"clear", "xdg:schema", schema});
        session->secretTool({"clear", "xdg:schema", "org.freedesktop.Secret.Generic"});
    }

    void plantLegacy(const QString& service, const QString& account, const QByteArray& secret)
    {
        // Written straight to the keyring with our schema, so a vault that already exists is not
        // told about it.
        ASSERT_EQ(
            session->secretTool(
                {"store", "--label=older item", "xdg:schema", schema, "service", service, "account", account}, secret),
            0);
    }
    // Another application's item with the same attribute names and values.
    void plantForeign(const QString& service, const QString& account, const QByteArray& secret)
    {
        ASSERT_EQ(session->secretTool({"store", "--label=foreign", "service", service, "account", account}, secret), 0);
    }
    // Whatever item the attributes find, of any application.
    std::optional<QByteArray> keyringItem(const QStringList& attributes)
    {
        QByteArray output;
        // An exit code other than 0 is taken as "no such item".
        if (session->secretTool(QStringList {"lookup"} + attributes, {}, &output) != 0) {
            return std::nullopt;
        }
        return output;
    }
    std::optional<QByteArray> ourItem(const QString& service, const QString& account)
    {
        return keyringItem({"xdg:schema", schema, "service", service, "account", account});
    }
    std::optional<QByteArray> anyItem(const QString& service, const QString& account)
    {
        // Leaves the schema out, so that it can also find items made by `plantForeign`.
        return keyringItem({"service", service, "account", account});
    }
    QJsonObject vaultDocument()
    {
        // A missing item becomes empty bytes, which parse to a null document and so to an empty
        // object; lookups in it then give empty values.
        return QJsonDocument::fromJson(ourItem("com.tamberlowen.Larkspire.vault", "v1").value_or(QByteArray()))
            .object();
    }

    static inline SecretServiceSession* session = nullptr;
    LibsecretSecretStore store;
    KeychainVault vault {store};
};

TEST_F(KeychainVaultTest, AReadThatImportsNothingWritesNothingAndIsRememberedForTheRun)
{
    // None of these three calls finds anything to import or delete, so the vault item must not
    // come into being.
    EXPECT_EQ(vault.read(vaultIntegrations, "plausible"), std::nullopt);
    vault.remove(vaultIntegrations, "stripe");
    vault.removeAll(vaultDevice);
    EXPECT_EQ(ourItem("com.tamberlowen.Larkspire.vault", "v1"), std::nullopt);

    plantLegacy(vaultIntegrations, "plausible", "late");
    // The miss above is remembered, so this vault does not see an item planted after it.
    EXPECT_EQ(vault.read(vaultIntegrations, "plausible"), std::nullopt);
    // A later run finds it.
    EXPECT_EQ(KeychainVault(store).read(vaultIntegrations, "plausible"), QStringLiteral("late"));
}

TEST_F(KeychainVaultTest, OlderItemIsImportedOnceAndDeletedWithThePair)
{
    plantLegacy(vaultIntegrations, "stripe", "sk_live_old");
    EXPECT_EQ(vault.read(vaultIntegrations, "stripe"), QStringLiteral("sk_live_old"));
    // The import is written to the keyring at once, under entries, then service, then account.
    EXPECT_EQ(vaultDocument()["entries"].toObject()[vaultIntegrations].toObject()["stripe"].toString(), "sk_live_old");
    EXPECT_EQ(KeychainVault(store).read(vaultIntegrations, "stripe"), QStringLiteral("sk_live_old"));

    vault.remove(vaultIntegrations, "stripe");
    // The older item goes together with the vault's entry, which leaves a later run nothing to
    // import.
    EXPECT_EQ(ourItem(vaultIntegrations, "stripe"), std::nullopt);
    EXPECT_EQ(vault.read(vaultIntegrations, "stripe"), std::nullopt);
    // Removing a service's last account removes the service's own object too, rather than leaving
    // it empty.
    EXPECT_FALSE(vaultDocument()["entries"].toObject().contains(vaultIntegrations));
}

TEST_F(KeychainVaultTest, SavedSecretWinsOverAnOlderItem)
{
    plantLegacy(vaultDevice, "anonymous-install-id", "old-id");
    // Saved without a read before it, so the older item has not been imported; a later run must
    // still prefer the saved value.
    vault.save("new-id", vaultDevice, "anonymous-install-id");
    EXPECT_EQ(vault.read(vaultDevice, "anonymous-install-id"), QStringLiteral("new-id"));
    EXPECT_EQ(KeychainVault(store).read(vaultDevice, "anonymous-install-id"), QStringLiteral("new-id"));
}

TEST_F(KeychainVaultTest, RemovingAllOfAServiceKeepsOtherServicesAndOtherApplicationsItems)
{
    vault.save("a", vaultIntegrations, "plausible");
    vault.save("b", vaultIntegrations, "stripe");
    vault.save("key", vaultDevice, "vaultDevice-signing-key");
    plantLegacy(vaultIntegrations, "plausible", "old-a");
    // The vault has never been asked for this account, so `removeAll` cannot know it from its own
    // entries and has to delete by service in the keyring.
    plantLegacy(vaultIntegrations, "never-read", "old-c");
    // Same service and account as the saved "b" but without our schema, so it must survive.
    plantForeign(vaultIntegrations, "stripe", "foreign");

    vault.removeAll(vaultIntegrations);

    EXPECT_EQ(vault.read(vaultIntegrations, "plausible"), std::nullopt);
    EXPECT_EQ(ourItem(vaultIntegrations, "plausible"), std::nullopt);
    EXPECT_EQ(ourItem(vaultIntegrations, "never-read"), std::nullopt);
    EXPECT_EQ(anyItem(vaultIntegrations, "stripe"), QByteArray("foreign"));
    // Both services live in the same vault item, so removing one means rewriting that item with
    // the other's entries intact.
    EXPECT_EQ(KeychainVault(store).read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("key"));
}

TEST_F(KeychainVaultTest, AnotherApplicationsItemIsNeverRead)
{
    plantForeign(vaultIntegrations, "stripe", "foreign");
    EXPECT_EQ(vault.read(vaultIntegrations, "stripe"), std::nullopt);
    vault.remove(vaultIntegrations, "stripe");
    EXPECT_EQ(anyItem(vaultIntegrations, "stripe"), QByteArray("foreign"));
}

TEST_F(KeychainVaultTest, UndecodableVaultItemFailsEveryOperationAndIsNeverOverwritten)
{
    // The last closing brace is missing, so the text is not valid JSON.
    plantLegacy("com.tamberlowen.Larkspire.vault", "v1", "{\"entries\": {}");
    plantLegacy(vaultDevice, "vaultDevice-signing-key", "old");
    const std::function<void()> operations[] = {
        [&] { vault.read(vaultDevice, "vaultDevice-signing-key"); },
        [&] { vault.save("x", vaultDevice, "vaultDevice-signing-key"); },
        [&] { vault.remove(vaultDevice, "vaultDevice-signing-key"); },
        [&] { vault.removeAll(vaultDevice); },
    };
    for (const auto& operation : operations) {
        EXPECT_EQ(statusOf(operation), KeychainStatus::unableToDecode);
    }
    // Both items are unchanged byte for byte: a write would have replaced whatever could still be
    // recovered, and the older item was neither imported nor deleted.
    EXPECT_EQ(ourItem("com.tamberlowen.Larkspire.vault", "v1"), QByteArray("{\"entries\": {}"));
    EXPECT_EQ(ourItem(vaultDevice, "vaultDevice-signing-key"), QByteArray("old"));
}

TEST_F(KeychainVaultTest, WrongShapesDoNotDecode)
{
    // In turn: an array at the top, no "migrated" list, a number in place of a secret, and a
    // number inside the "migrated" list.
    for (const char* document : {"[]", "{\"entries\": {}}", "{\"entries\": {\"s\": {\"a\": 1}}, \"migrated\": []}",
             "{\"entries\": {}, \"migrated\": [1]}"}) {
        EXPECT_EQ(KeychainVaultContents::fromJson(document), std::nullopt) << document;
    }
}

TEST_F(KeychainVaultTest, OlderItemThatIsNotTextIsRefused)
{
    // secret-tool from libsecret 0.21 on stores only text; the store writes any bytes, as older versions did.
    ASSERT_EQ(store.store(vaultDevice, "vaultDevice-signing-key", QByteArray("\xff\xfe\x00", 3), SecretPrompt::allowed),
        KeychainStatus::success);
    // The byte 0xff cannot occur in UTF-8, so these three bytes have no exact text form; the read
    // fails instead of returning an altered secret.
    EXPECT_EQ(statusOf([&] { vault.read(vaultDevice, "vaultDevice-signing-key"); }), KeychainStatus::unableToDecode);
}

TEST_F(KeychainVaultTest, ALockedKeyringIsAskedAgainByTheNextOperation)
{
    vault.save("kept", vaultDevice, "vaultDevice-signing-key");
    InterruptedSecretStore interrupted(store);
    // `later` has loaded nothing yet, so its first read goes to the store and meets this one
    // failure; the second read gets through.
    interrupted.failuresLeft = 1;
    KeychainVault later(interrupted);
    EXPECT_EQ(
        statusOf([&] { later.read(vaultDevice, "vaultDevice-signing-key"); }), KeychainStatus::interactionNotAllowed);
    EXPECT_EQ(later.read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("kept"));
}

TEST_F(KeychainVaultTest, ACancelledPromptFailsOnlyTheOperationThatAsked)
{
    vault.save("kept", vaultDevice, "vaultDevice-signing-key");
    // The first round cancels the prompt while the vault is being loaded, the second while a vault
    // that is already loaded is being written.
    for (const bool cancelledOnSave : {false, true}) {
        InterruptedSecretStore interrupted(store);
        interrupted.failure = KeychainStatus::userCanceled;
        KeychainVault later(interrupted);
        if (cancelledOnSave) {
            EXPECT_EQ(later.read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("kept"));
            // Set only after the read has loaded the vault, so that the failure falls on the save.
            interrupted.failuresLeft = 1;
            EXPECT_EQ(statusOf([&] { later.save("new", vaultDevice, "vaultDevice-signing-key"); }),
                KeychainStatus::userCanceled);
            // What was read before stays readable, and the cancelled secret was not kept.
            EXPECT_EQ(later.read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("kept"));
        } else {
            interrupted.failuresLeft = 1;
            EXPECT_EQ(
                statusOf([&] { later.read(vaultDevice, "vaultDevice-signing-key"); }), KeychainStatus::userCanceled);
        }
        // Not a failed load: every later operation goes to the keyring again.
        const int calls = interrupted.calls;
        EXPECT_EQ(later.read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("kept"));
        EXPECT_EQ(later.read(vaultIntegrations, "stripe"), std::nullopt);
        EXPECT_EQ(statusOf([&] { later.save("x", vaultIntegrations, "stripe"); }), KeychainStatus::success);
        EXPECT_EQ(later.read(vaultIntegrations, "stripe"), QStringLiteral("x"));
        // Also resets the keyring for the second round, which again expects to find no "stripe"
        // entry.
        EXPECT_EQ(statusOf([&] { later.removeAll(vaultIntegrations); }), KeychainStatus::success);
        // Shows that the store really was asked again, and that the results above did not come
        // from memory alone.
        EXPECT_GT(interrupted.calls, calls) << cancelledOnSave;
    }
    EXPECT_EQ(KeychainVault(store).read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("kept"));
    EXPECT_EQ(KeychainVault(store).read(vaultIntegrations, "stripe"), std::nullopt);
}

// As on a first run of a desktop whose keyring has no login collection yet:
// only a secret the user types may have the keyring make one.
TEST(FirstRunKeychainTest, WithoutALoginKeyringNothingUntypedWritesTheStore)
{
    if (!SecretServiceSession::unavailableReason().isEmpty()) {
        if (SecretServiceSession::isExpected()) {
            FAIL() << SecretServiceSession::unavailableReason().toStdString();
        }
        GTEST_SKIP() << SecretServiceSession::unavailableReason().toStdString();
    }
    // A session of this test's own, since the suite above shares one that is started with the
    // default keyring setup.
    const SecretServiceSession session(SecretServiceSession::LoginKeyring::none);
    ASSERT_TRUE(session.isRunning()) << session.failure().toStdString();
    const QStringList before = session.keyringFiles();
    LibsecretSecretStore store;
    KeychainVault vault(store);
    // Reads and removals must succeed as "nothing there" even without a login keyring; only the
    // saves below are refused.
    EXPECT_EQ(vault.read(vaultDevice, "anonymous-install-id"), std::nullopt);
    EXPECT_EQ(vault.read(vaultIntegrations, "plausible"), std::nullopt);
    vault.remove(vaultIntegrations, "plausible");
    vault.removeAll(vaultDevice);
    EXPECT_EQ(statusOf([&] { vault.save("made-at-start", vaultDevice, "anonymous-install-id"); }),
        KeychainStatus::interactionNotAllowed);
    // The plain `save` of LocalKeychain is refused as well, so going through it does not count as
    // typing a secret.
    EXPECT_EQ(statusOf([&] { LocalKeychain(vaultDevice, vault).save("made-at-start", "anonymous-install-id"); }),
        KeychainStatus::interactionNotAllowed);
    // No keyring file was added, so none of the calls made the missing collection.
    EXPECT_EQ(session.keyringFiles(), before);
}

TEST_F(KeychainVaultTest, FailedWriteKeepsThePreviousStateEverywhere)
{
    vault.save("first", vaultDevice, "vaultDevice-signing-key");
    InterruptedSecretStore interrupted(store);
    KeychainVault later(interrupted);
    // Loads the vault first, so that the single failure below hits the write and not the load.
    EXPECT_EQ(later.read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("first"));
    interrupted.failuresLeft = 1;
    EXPECT_EQ(statusOf([&] { later.save("second", vaultDevice, "vaultDevice-signing-key"); }),
        KeychainStatus::interactionNotAllowed);
    // The new value may replace the one in memory only once the write has succeeded; otherwise
    // this vault and a later run would disagree.
    EXPECT_EQ(later.read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("first"));
    EXPECT_EQ(KeychainVault(store).read(vaultDevice, "vaultDevice-signing-key"), QStringLiteral("first"));
}

TEST_F(KeychainVaultTest, VaultItemCannotBeReachedAsALogicalService)
{
    // Makes the vault item exist, so that the last check can show it survived.
    vault.save("x", vaultDevice, "a");
    // The vault's own service name is refused, because removing everything under it would delete
    // the secrets of all services at once.
    EXPECT_EQ(statusOf([&] { vault.removeAll("com.tamberlowen.Larkspire.vault"); }), KeychainStatus::invalidParameter);
    EXPECT_EQ(statusOf([&] { vault.read("com.tamberlowen.Larkspire.vault", "v1"); }), KeychainStatus::invalidParameter);
    EXPECT_TRUE(ourItem("com.tamberlowen.Larkspire.vault", "v1").has_value());
}

TEST_F(KeychainVaultTest, WithoutASecretStoreNothingIsKeptAnywhere)
{
    InactiveSecretStore inactive;
    KeychainVault unavailable(inactive);
    LocalKeychain keychain(vaultDevice, unavailable);
    // The vault does not fall back to memory: the save fails openly, and so does the read after
    // it.
    EXPECT_EQ(statusOf([&] { keychain.save("secret", "a"); }), KeychainStatus::notAvailable);
    EXPECT_EQ(statusOf([&] { keychain.read("a"); }), KeychainStatus::notAvailable);
    EXPECT_EQ(KeychainFailure(KeychainStatus::notAvailable).description(),
        QStringLiteral("Keychain operation failed (-25291)."));
}

TEST_F(KeychainVaultTest, LocalKeychainRefusesSecretsTheVaultCannotHold)
{
    LocalKeychain keychain(vaultIntegrations, vault);
    // Pairs of secret and account: an empty secret, one character over the limit of 16384, a line
    // feed, a Unicode paragraph separator, and an empty account.
    const QString refused[][2]
        = {{"", "a"}, {QString(16385, 'x'), "a"}, {"one\ntwo", "a"}, {"one\u2029two", "a"}, {"secret", ""}};
    for (const auto& [secret, account] : refused) {
        EXPECT_EQ(statusOf([&] { keychain.save(secret, account); }), KeychainStatus::invalidParameter);
    }
    // The refusal comes before any write, so not even an empty vault item was made.
    EXPECT_FALSE(ourItem("com.tamberlowen.Larkspire.vault", "v1").has_value());

    // Exactly at the limit, which is still accepted.
    const QString largest(16384, 'x');
    keychain.save(largest, "a");
    // A second LocalKeychain over the same vault sees the secret, so it is the vault and not the
    // wrapper that holds it.
    EXPECT_EQ(LocalKeychain(vaultIntegrations, vault).read("a"), largest);
    keychain.remove("a");
    EXPECT_EQ(keychain.read("a"), std::nullopt);
}

} // namespace
} // namespace larkspire
