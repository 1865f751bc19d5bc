#include "Features/Smart/SmartClientIdentity.h"

#include "MemoryKeychain.h"
#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire::testing {
namespace {

const QString idKey = QStringLiteral("larkspire.smart.anonymous-install-id");
const QString flagKey = QStringLiteral("larkspire.smart.install-id-keychain-migrated");
const QString account = QStringLiteral("anonymous-install-id");
const QString stored = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

class SmartClientIdentityTest : public ::testing::Test {
protected:
    SmartClientIdentity current()
    {
        return SmartClientIdentity::current(defaults, QStringLiteral("1.4"), std::nullopt, keychain);
    }

    InMemoryUserDefaults defaults;
    MemoryKeychain keychain;
};

TEST_F(SmartClientIdentityTest, TheFirstLaunchMakesALowerCaseIdKeptInBothPlaces)
{
    const SmartClientIdentity identity = current();
    EXPECT_TRUE(SmartClientIdentity::isValidInstallID(identity.installID));
    EXPECT_EQ(identity.installID, identity.installID.toLower());
    EXPECT_EQ(keychain.secrets.value(account), identity.installID);
    EXPECT_EQ(defaults.stringValue(idKey), identity.installID);
    EXPECT_TRUE(defaults.boolValue(flagKey));
    EXPECT_EQ(identity.appVersion, QStringLiteral("1.4"));
    EXPECT_EQ(identity.appBuild, QStringLiteral("unknown"));
    EXPECT_EQ(current(), identity);
}

TEST_F(SmartClientIdentityTest, AnIdOnlyInTheDefaultsIsCopiedIntoTheKeychain)
{
    defaults.setValue(idKey, stored);
    EXPECT_EQ(current().installID, stored);
    EXPECT_EQ(keychain.secrets.value(account), stored);
    EXPECT_TRUE(defaults.boolValue(flagKey));
}

TEST_F(SmartClientIdentityTest, TheKeychainIdIsWrittenBackToTheDefaults)
{
    keychain.secrets.insert(account, stored);
    defaults.setValue(idKey, QStringLiteral("abc"));
    EXPECT_EQ(current().installID, stored);
    EXPECT_EQ(defaults.stringValue(idKey), stored);
}

TEST_F(SmartClientIdentityTest, AnIdTheKeychainLostIsReplaced)
{
    defaults.setValue(idKey, stored);
    defaults.setValue(flagKey, true);
    const QString made = current().installID;
    EXPECT_NE(made, stored);
    EXPECT_EQ(keychain.secrets.value(account), made);
    EXPECT_EQ(defaults.stringValue(idKey), made);
}

TEST_F(SmartClientIdentityTest, AnUnreadableKeychainUsesTheDefaultsCopyAndWritesNothing)
{
    defaults.setValue(idKey, stored);
    keychain.failure = -25291;
    EXPECT_EQ(current().installID, stored);
    EXPECT_FALSE(defaults.storedValue(flagKey).isValid());
}

TEST_F(SmartClientIdentityTest, AFailedSaveLeavesTheFlagForTheNextLaunch)
{
    defaults.setValue(idKey, QStringLiteral("abc"));
    keychain.failure = -25291;
    const QString made = current().installID;
    EXPECT_TRUE(SmartClientIdentity::isValidInstallID(made));
    EXPECT_EQ(defaults.stringValue(idKey), made);
    EXPECT_FALSE(defaults.boolValue(flagKey));
}

} // namespace
} // namespace larkspire::testing
