// The keyring holds the Secret Service's name and answers nothing (its daemon
// is stopped where it is) while the program's features ask it, as they do
// when they are built: the program still ends at once, and what the keyring
// held before is still there.

#include "App/AppContainer.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Core/Keychain/KeychainVault.h"
#include "Core/Keychain/KeychainVaultContents.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Features/Smart/DeviceProof.h"
#include "Features/Smart/SmartClientIdentityLoader.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/KeychainModule/LibsecretSecretStore.h"

#include "Core/Keychain/SecretServiceSession.h"
#include "Support/TemporaryFolder.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::SecretServiceSession;

const QString integrationsService = QStringLiteral("com.tamberlowen.Larkspire.integrations");

// Asks the keychain as the features do once they are built: Smart's install
// identity on its loader's own thread, and an integration's key through a
// keychain queue, which waits behind it for the vault.
class KeychainAskingFeature final : public FeatureModule {
public:
    QString name() const override { return QStringLiteral("KeychainAsking"); }
    void declareConstruction(FeatureConstruction& construction) override
    {
        construction.add(QStringLiteral("keychainAsking"), [this](FeatureEnvironment& environment) {
            device_ = std::make_unique<LocalKeychain>(
                QString::fromLatin1(DeviceProof::keychainService), *environment.keychain);
            integrations_ = std::make_unique<LocalKeychain>(integrationsService, *environment.keychain);
            identity_ = std::make_unique<SmartClientIdentityLoader>(environment.defaults, *device_);
            identity_->load(std::nullopt, std::nullopt, &context_, [](const SmartClientIdentity&) { });
            queue_ = std::make_unique<KeychainQueue>(*integrations_, QStringLiteral("com.larkspire.tests.keychain"));
            queue_->read(QStringLiteral("stripe"), &context_, [](const KeychainQueue::Read&) { });
        });
    }

private:
    QObject context_;
    std::unique_ptr<LocalKeychain> device_;
    std::unique_ptr<LocalKeychain> integrations_;
    std::unique_ptr<SmartClientIdentityLoader> identity_;
    std::unique_ptr<KeychainQueue> queue_;
};

TEST(KeychainQuitTest, AQuitWhileTheKeyringDoesNotAnswerEndsAtOnceAndLosesNothingItHeld)
{
    if (!SecretServiceSession::unavailableReason().isEmpty()) {
        if (SecretServiceSession::isExpected()) {
            FAIL() << SecretServiceSession::unavailableReason().toStdString();
        }
        GTEST_SKIP() << SecretServiceSession::unavailableReason().toStdString();
    }
    const SecretServiceSession session;
    ASSERT_TRUE(session.isRunning()) << session.failure().toStdString();
    // The user's key, saved in an earlier run.
    KeychainVaultContents saved;
    saved.entries[integrationsService].insert(QStringLiteral("stripe"), QStringLiteral("rk_live_saved"));
    const QString schema = QString::fromLatin1(LibsecretSecretStore::schemaName);
    const QString vaultService = QString::fromLatin1(KeychainVault::vaultService);
    const QString vaultAccount = QString::fromLatin1(KeychainVault::vaultAccount);
    ASSERT_EQ(session.secretTool(
                  {"store", "--label=vault", "xdg:schema", schema, "service", vaultService, "account", vaultAccount},
                  saved.toJson()),
        0);
    session.freeze();

    testing::TemporaryFolder folder;
    FileUserDefaults defaults(folder.file(QStringLiteral("defaults.json")), {});
    QElapsedTimer quitting;
    {
        FeatureModuleList modules;
        modules.push_back(std::make_unique<KeychainAskingFeature>());
        AppContainer container(defaults, true, folder.file(QStringLiteral("history.sqlite")), std::move(modules),
            QStringLiteral(LARKSPIRE_KEYCHAIN_MODULE));
        quitting.start();
    }
    // The bus gives up on a question after 25 s: a quit that waited for the keyring took at least that.
    EXPECT_LT(quitting.elapsed(), 20000) << "the quit waited for the keyring";

    session.thaw();
    QByteArray held;
    ASSERT_EQ(session.secretTool(
                  {"lookup", "xdg:schema", schema, "service", vaultService, "account", vaultAccount}, {}, &held),
        0);
    const std::optional<KeychainVaultContents> left = KeychainVaultContents::fromJson(held);
    ASSERT_TRUE(left.has_value()) << held.toStdString();
    EXPECT_EQ(left->entries.value(integrationsService).value(QStringLiteral("stripe")).toStdString(), "rk_live_saved");
}

} // namespace
} // namespace larkspire
