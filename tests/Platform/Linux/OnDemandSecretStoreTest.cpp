/*
 * Checks when the keychain module enters this process and what the on-demand secret store answers
 * with and without it. One test saves, finds and removes a secret in a running Secret Service
 * session; the other expects notAvailable from a store closed early or given a path where no
 * module lies. Mappings belong to the whole process, so both tests rely on no earlier one having
 * left the module mapped.
 */
#include "Platform/Linux/OnDemandSecretStore.h"

#include "Core/Keychain/SecretServiceSession.h"
#include "Support/ProcessMappings.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::SecretServiceSession;

const QString keychainModule = QStringLiteral(LARKSPIRE_KEYCHAIN_MODULE);
const QString service = QStringLiteral("com.tamberlowen.Larkspire.tests.on-demand");
const QString account = QStringLiteral("key");

// The keyring is reached through the module only from its first question on.
TEST(OnDemandSecretStoreTest, TheModuleLoadsAtTheFirstQuestionAndAnswersFromTheKeyring)
{
    // A session that is expected here but unavailable is a failure; elsewhere its absence only
    // skips the test.
    if (!SecretServiceSession::unavailableReason().isEmpty()) {
        if (SecretServiceSession::isExpected()) {
            FAIL() << SecretServiceSession::unavailableReason().toStdString();
        }
        GTEST_SKIP() << SecretServiceSession::unavailableReason().toStdString();
    }
    const SecretServiceSession session;
    ASSERT_TRUE(session.isRunning()) << session.failure().toStdString();
    OnDemandSecretStore store(keychainModule);
    // This has to come before the first call, since that call is what maps the module.
    EXPECT_FALSE(testing::isMappedInThisProcess(keychainModule));

    EXPECT_EQ(store.store(service, account, "rk_saved", SecretPrompt::never), KeychainStatus::success);
    EXPECT_TRUE(testing::isMappedInThisProcess(keychainModule));
    const SecretStore::Lookup found = store.find(service, account, SecretPrompt::never);
    EXPECT_EQ(found.status, KeychainStatus::success);
    EXPECT_EQ(found.secret, "rk_saved");
    EXPECT_EQ(store.remove(service, account), KeychainStatus::success);
    // The status is itemNotFound and not notAvailable: the keyring itself answered, and the entry
    // is gone.
    EXPECT_EQ(store.find(service, account, SecretPrompt::never).status, KeychainStatus::itemNotFound);
}

// A program that ends before it asked the keyring anything loads nothing for it, and
// neither a closed store nor a missing module finds a store running.
TEST(OnDemandSecretStoreTest, AClosedStoreOrAMissingModuleAnswersThatNoStoreIsRunning)
{
    struct Case {
        const char* name;
        QString module;
        bool closeFirst;
    };
    for (const Case& tried : {Case {"closed before its first question", keychainModule, true},
             Case {"missing module", keychainModule + QStringLiteral(".missing"), false}}) {
        SCOPED_TRACE(tried.name);
        OnDemandSecretStore store(tried.module);
        if (tried.closeFirst) {
            // Closing comes before any question, so the calls below must not bring the module in
            // either.
            store.close();
        }
        EXPECT_EQ(store.find(service, account, SecretPrompt::never).status, KeychainStatus::notAvailable);
        EXPECT_EQ(store.store(service, account, "x", SecretPrompt::allowed), KeychainStatus::notAvailable);
        EXPECT_EQ(store.remove(service, account), KeychainStatus::notAvailable);
        EXPECT_EQ(store.removeAll(service), KeychainStatus::notAvailable);
        EXPECT_FALSE(testing::isMappedInThisProcess(keychainModule));
    }
}

} // namespace
} // namespace larkspire
