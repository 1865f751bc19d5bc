/*
 * Checks how the install id is kept in two places, the keychain and the user defaults, and how it
 * is loaded without blocking the main thread. Each load makes a loader stand for one launch: it
 * asks the keychain, settles which id counts, writes back what is missing and hands the identity
 * over through the event loop. The migration flag in the defaults decides what an empty keychain
 * means: without it the defaults copy is moved over, with it a new id is made. A keychain that can
 * be held back lets the later tests look at the moments before an answer arrives.
 */
#include "Features/Smart/SmartClientIdentity.h"
#include "Features/Smart/SmartClientIdentityLoader.h"
#include "Foundation/AfterStartUp.h"

#include "MemoryKeychain.h"
#include "Support/InMemoryUserDefaults.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>

namespace larkspire::testing {
namespace {

// The tests write and read the stores directly under these names, so they have to match the ones
// the loader uses.
const QString idKey = QStringLiteral("larkspire.smart.anonymous-install-id");
const QString flagKey = QStringLiteral("larkspire.smart.install-id-keychain-migrated");
const QString installIDAccount = QStringLiteral("anonymous-install-id");
// Written in upper case, while new ids are lower case, so a kept id can be told from a new one.
const QString stored = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

// A keychain whose every call waits until the test lets it answer.
class HeldKeychain final : public KeychainStoring {
public:
    explicit HeldKeychain(KeychainStoring& inner) : inner_(inner) { }

    std::optional<QString> read(const QString& account) override
    {
        // Set before the wait, so a test can tell that the question has been asked while the
        // answer is still held back.
        isAsked = true;
        answer.acquire();
        return inner_.read(account);
    }
    // Saving and removing go straight through; only reading is held.
    void save(const QString& secret, const QString& account) override { inner_.save(secret, account); }
    void remove(const QString& account) override { inner_.remove(account); }

    // Each release lets one read through, and a release given before the read counts too.
    std::binary_semaphore answer {0};
    // Atomic because the read runs off the main thread while the test looks at it from there.
    std::atomic<bool> isAsked = false;

private:
    KeychainStoring& inner_;
};

class SmartClientIdentityTest : public ::testing::Test {
protected:
    SmartClientIdentity current() { return loaded(keychain); }
    // The loader stays alive until the identity has arrived, as the wait runs the event loop that
    // delivers it. After five seconds without one the test fails and gets an empty identity
    // instead of reading an absent value.
    SmartClientIdentity loaded(KeychainStoring& store)
    {
        SmartClientIdentityLoader loader(defaults, store);
        std::optional<SmartClientIdentity> identity;
        loader.load(QStringLiteral("1.4"), std::nullopt, &context,
            [&identity](const SmartClientIdentity& found) { identity = found; });
        EXPECT_TRUE(QTest::qWaitFor([&identity] { return identity.has_value(); }, 5000));
        return identity.value_or(SmartClientIdentity {});
    }

    InMemoryUserDefaults defaults;
    MemoryKeychain keychain;
    QObject context;
};

TEST(SmartInstallIdTest, OnlyTheCanonicalFormInEitherCaseIsAnInstallId)
{
    // Several wrong forms keep the full length of 36, so counting is not enough: a hyphen moved to
    // the end, a G, a space for a hyphen, and a last letter outside ASCII that is two bytes but
    // one character. The others are one short, one long or in braces.
    const struct {
        const char* text;
        bool isValid;
    } cases[] = {
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", true},
        {"6f9619ff-8b86-d011-b42d-00c04fc964ff", true},
        {"6f9619ff-8B86-d011-B42D-00c04fc964FF", true},
        {"", false},
        {"6F9619FF-8B86-D011-B42D-00C04FC964F", false},
        {"6F9619FF-8B86-D011-B42D-00C04FC964FFF", false},
        {"{6F9619FF-8B86-D011-B42D-00C04FC964FF}", false},
        {"6F9619FF8B86-D011-B42D-00C04FC964FF-", false},
        {"6F9619FF-8B86-D011-B42D-00C04FC964FG", false},
        {"6F9619FF-8B86-D011-B42D 00C04FC964FF", false},
        {"6F9619FF-8B86-D011-B42D-00C04FC964F\xC3\xBF", false},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(SmartClientIdentity::isValidInstallID(QString::fromUtf8(example.text)), example.isValid)
            << example.text;
    }
    EXPECT_FALSE(SmartClientIdentity::isValidInstallID(std::nullopt));
}

TEST_F(SmartClientIdentityTest, TheFirstLaunchMakesALowerCaseIdKeptInBothPlaces)
{
    const SmartClientIdentity identity = current();
    EXPECT_TRUE(SmartClientIdentity::isValidInstallID(identity.installID));
    EXPECT_EQ(identity.installID, identity.installID.toLower());
    EXPECT_EQ(keychain.secrets.value(installIDAccount), identity.installID);
    EXPECT_EQ(defaults.stringValue(idKey), identity.installID);
    EXPECT_TRUE(defaults.boolValue(flagKey));
    EXPECT_EQ(identity.appVersion, QStringLiteral("1.4"));
    // No build number was given to the load, so the placeholder stands in for it.
    EXPECT_EQ(identity.appBuild, QStringLiteral("unknown"));
    // A second load finds the id in the keychain and must return it instead of making another.
    EXPECT_EQ(current(), identity);
}

TEST_F(SmartClientIdentityTest, AnIdOnlyInTheDefaultsIsCopiedIntoTheKeychain)
{
    // The flag is not set, so this copy still counts; it moves over with its upper case kept.
    defaults.setValue(idKey, stored);
    EXPECT_EQ(current().installID, stored);
    EXPECT_EQ(keychain.secrets.value(installIDAccount), stored);
    EXPECT_TRUE(defaults.boolValue(flagKey));
}

TEST_F(SmartClientIdentityTest, TheKeychainIdIsWrittenBackToTheDefaults)
{
    keychain.secrets.insert(installIDAccount, stored);
    // Not a valid id, so it gives way to the one in the keychain.
    defaults.setValue(idKey, QStringLiteral("abc"));
    EXPECT_EQ(current().installID, stored);
    EXPECT_EQ(defaults.stringValue(idKey), stored);
}

TEST_F(SmartClientIdentityTest, AnIdTheKeychainLostIsReplaced)
{
    defaults.setValue(idKey, stored);
    // The flag says the id was already moved, so the empty keychain means it is lost there, and
    // the copy in the defaults is not revived.
    defaults.setValue(flagKey, true);
    const QString made = current().installID;
    EXPECT_NE(made, stored);
    EXPECT_EQ(keychain.secrets.value(installIDAccount), made);
    EXPECT_EQ(defaults.stringValue(idKey), made);
}

TEST_F(SmartClientIdentityTest, AnUnreadableKeychainUsesTheDefaultsCopyAndWritesNothing)
{
    defaults.setValue(idKey, stored);
    keychain.failure = -25291;
    EXPECT_EQ(current().installID, stored);
    // Checks that no value was stored at all, since a stored false would read the same through
    // boolValue.
    EXPECT_FALSE(defaults.storedValue(flagKey).isValid());
}

TEST_F(SmartClientIdentityTest, AFailedSaveLeavesTheFlagForTheNextLaunch)
{
    // Neither place offers a usable id, so a new one is made, and with the keychain failing only
    // the defaults can hold it.
    defaults.setValue(idKey, QStringLiteral("abc"));
    keychain.failure = -25291;
    const QString made = current().installID;
    EXPECT_TRUE(SmartClientIdentity::isValidInstallID(made));
    EXPECT_EQ(defaults.stringValue(idKey), made);
    // With the flag unset, a later launch treats the defaults copy as not yet moved and copies it
    // into the keychain.
    EXPECT_FALSE(defaults.boolValue(flagKey));
}

TEST_F(SmartClientIdentityTest, LoadingAsksTheKeychainWithoutHoldingUpTheMainThread)
{
    keychain.secrets.insert(installIDAccount, stored);
    HeldKeychain held(keychain);
    SmartClientIdentityLoader loader(defaults, held);
    std::optional<SmartClientIdentity> identity;
    loader.load(std::nullopt, QStringLiteral("77"), &context,
        [&identity](const SmartClientIdentity& found) { identity = found; });
    ASSERT_TRUE(QTest::qWaitFor([&held] { return held.isAsked.load(); }, 5000));
    // Gives an answer handed over too early the chance to arrive, so that the next check would
    // notice it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(identity) << "the keychain has not answered yet";
    EXPECT_FALSE(defaults.storedValue(idKey).isValid());

    held.answer.release();
    ASSERT_TRUE(QTest::qWaitFor([&identity] { return identity.has_value(); }, 5000));
    // The fields are install id, version and build: the version was left out and reads "unknown",
    // the build is the 77 passed in.
    EXPECT_EQ(*identity, (SmartClientIdentity {stored, QStringLiteral("unknown"), QStringLiteral("77")}));
    EXPECT_EQ(defaults.stringValue(idKey), stored);
    EXPECT_TRUE(defaults.boolValue(flagKey));
}

// The keychain's question loads its module: it waits until the program has
// started, and a loader gone by then asks nothing.
TEST_F(SmartClientIdentityTest, TheKeychainIsAskedOnlyOnceStartUpIsOver)
{
    keychain.secrets.insert(installIDAccount, stored);
    HeldKeychain kept(keychain);
    HeldKeychain dropped(keychain);
    // Both answers are given in advance, so only the start-up can hold the reads back, and a read
    // made too early shows up in isAsked instead of hanging.
    kept.answer.release();
    dropped.answer.release();
    SmartClientIdentityLoader loader(defaults, kept);
    auto droppedLoader = std::make_unique<SmartClientIdentityLoader>(defaults, dropped);
    std::optional<SmartClientIdentity> identity;
    // Has to come before the loads, and end must follow, or the waiting load would never ask.
    AfterStartUp::begin();
    loader.load(
        std::nullopt, std::nullopt, &context, [&identity](const SmartClientIdentity& found) { identity = found; });
    droppedLoader->load(std::nullopt, std::nullopt, &context, [](const SmartClientIdentity&) { });
    // A loader ends once a question it asked has answered.
    droppedLoader.reset();
    EXPECT_FALSE(dropped.isAsked);
    EXPECT_FALSE(defaults.storedValue(idKey).isValid());

    AfterStartUp::end();
    ASSERT_TRUE(QTest::qWaitFor([&identity] { return identity.has_value(); }, 5000));
    EXPECT_EQ(identity->installID, stored);
    // Asked again after the end of start-up, when a load left waiting by the dropped loader would
    // have run.
    EXPECT_FALSE(dropped.isAsked);
}

TEST_F(SmartClientIdentityTest, NothingIsHandedOverOnceItsReceiverIsGone)
{
    HeldKeychain held(keychain);
    bool isHandedOver = false;
    {
        SmartClientIdentityLoader loader(defaults, held);
        auto receiver = std::make_unique<QObject>();
        loader.load(std::nullopt, std::nullopt, receiver.get(),
            [&isHandedOver](const SmartClientIdentity&) { isHandedOver = true; });
        // The receiver goes while the read is still held, so the answer is sure to come after its
        // end.
        receiver.reset();
        held.answer.release();
        // The loader ends once its read has answered and posted what it found.
    }
    // Delivers whatever is still posted; without it the check would pass even if the result were
    // on its way.
    QCoreApplication::processEvents();
    EXPECT_FALSE(isHandedOver);
}

} // namespace
} // namespace larkspire::testing
