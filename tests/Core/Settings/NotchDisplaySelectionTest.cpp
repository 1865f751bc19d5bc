/*
 * Checks how the settings store remembers a concrete display once the location rule becomes
 * "specific". Each test prepares the fake catalogue and sometimes the defaults, builds a store
 * over both, assigns the rule and reads back the remembered UUID and name. The catalogue stays
 * shared with the running store, so a test can connect or remove displays later and then call the
 * metadata sync.
 */
#include "Core/Settings/ApplicationSettingsStore.h"
#include "SettingsFakes.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace larkspire;
using larkspire::testing::display;
using larkspire::testing::FakeServices;
using larkspire::testing::TestDefaults;

namespace {

class NotchDisplaySelectionTest : public ::testing::Test {
protected:
    NotchDisplaySelectionTest()
    {
        // The built-in display is not the main one, so the two rules pick different displays and a
        // test can tell which rule was applied.
        fakes.displays.displays = {display("BUILTIN-1", "Built-in Display", true, false),
            display("EXTERNAL-2", "Studio Display", false, true)};
    }
    ApplicationSettingsStore& makeStore()
    {
        // Built on request rather than in the constructor, because some tests must seed the
        // defaults or change the displays before the store first reads them.
        settings = std::make_unique<ApplicationSettingsStore>(store.defaults, fakes.services());
        return *settings;
    }

    // Declared before the settings store, which uses both and therefore has to be destroyed first.
    TestDefaults store;
    FakeServices fakes;
    std::unique_ptr<ApplicationSettingsStore> settings;
};

} // namespace

TEST_F(NotchDisplaySelectionTest, ChoosingSpecificRemembersTheDisplayThePreviousRulePicked)
{
    ApplicationSettingsStore& s = makeStore();
    s.displayLocation.set(NotchDisplayLocation::builtIn);
    s.displayLocation.set(NotchDisplayLocation::specific);
    EXPECT_EQ(store.defaults.storedValue(QStringLiteral("displayLocation")), QVariant(QStringLiteral("specific")));
    EXPECT_EQ(s.preferredDisplayUUID.value(), QStringLiteral("BUILTIN-1"));
    EXPECT_EQ(s.preferredDisplayName.value(), QStringLiteral("Built-in Display"));
    // The lookup ran under the old rule. The fake has no answer for "specific", so asking with the
    // new rule would have found nothing to remember.
    EXPECT_EQ(fakes.displays.askedFor.last().displayLocation, NotchDisplayLocation::builtIn);
    EXPECT_EQ(s.screenSelectionPreferences().preferredDisplayUUID, std::optional<QString>(QStringLiteral("BUILTIN-1")));
}

TEST_F(NotchDisplaySelectionTest, ARememberedDisplayIsKeptWhileDisconnectedAndRenamedWhenBack)
{
    store.defaults.setValue(QStringLiteral("settings.general.display.preferred.uuid"), QStringLiteral("GONE-3"));
    store.defaults.setValue(QStringLiteral("settings.general.display.preferred.name"), QStringLiteral("Old Name"));
    ApplicationSettingsStore& s = makeStore();
    s.displayLocation.set(NotchDisplayLocation::specific);
    // GONE-3 is in no display list at this point, yet assigning the rule does not replace it with
    // a connected display.
    EXPECT_EQ(s.preferredDisplayUUID.value(), QStringLiteral("GONE-3"));
    EXPECT_EQ(s.preferredDisplayName.value(), QStringLiteral("Old Name"));

    // This display is neither built-in nor main, so the fake offers it only through the list of
    // available displays.
    fakes.displays.displays.append(display("GONE-3", "New Name", false, false));
    s.syncPreferredDisplayMetadata();
    EXPECT_EQ(s.preferredDisplayName.value(), QStringLiteral("New Name"));
}

TEST_F(NotchDisplaySelectionTest, AssigningSpecificAgainWritesAgainAndOnlySynchronisesTheName)
{
    ApplicationSettingsStore& s = makeStore();
    s.displayLocation.set(NotchDisplayLocation::specific);
    const QString remembered = s.preferredDisplayUUID.value();
    // Attached after the first assignment, so the writes that remembered the display are not
    // counted.
    QSignalSpy writes(&store.defaults, &UserDefaults::valueChanged);
    s.displayLocation.set(NotchDisplayLocation::specific);
    EXPECT_EQ(writes.count(), 1); // the location, nothing else: the name is current
    EXPECT_EQ(s.preferredDisplayUUID.value(), remembered);
}

TEST_F(NotchDisplaySelectionTest, WithNoScreensNothingIsRememberedAndARefreshDoesNotChooseOne)
{
    fakes.displays.displays.clear();
    ApplicationSettingsStore& s = makeStore();
    s.displayLocation.set(NotchDisplayLocation::specific);
    EXPECT_EQ(s.displayLocation.value(), NotchDisplayLocation::specific);
    EXPECT_EQ(s.preferredDisplayUUID.value(), QString());
    // An empty remembered UUID reaches the screen selection as no preference, not as an empty
    // string.
    EXPECT_EQ(s.screenSelectionPreferences().preferredDisplayUUID, std::nullopt);

    fakes.displays.displays = {display("EXTERNAL-2", "Studio Display", false, true)};
    QSignalSpy writes(&store.defaults, &UserDefaults::valueChanged);
    s.syncPreferredDisplayMetadata(); // a screen-configuration change only refreshes a remembered name
    EXPECT_EQ(s.preferredDisplayUUID.value(), QString());
    EXPECT_EQ(writes.count(), 0);

    s.displayLocation.set(NotchDisplayLocation::specific); // choosing the rule again remembers one
    EXPECT_EQ(s.preferredDisplayUUID.value(), QStringLiteral("EXTERNAL-2"));
}

TEST_F(NotchDisplaySelectionTest, AnUnavailableDisplayIsNotRemembered)
{
    fakes.displays.displays = {display("EXTERNAL-2", "Studio Display", false, true)};
    // The fake ignores this flag and still returns the display for the main rule, so the refusal
    // has to come from the store.
    fakes.displays.displays.first().isAvailable = false;
    ApplicationSettingsStore& s = makeStore();
    s.displayLocation.set(NotchDisplayLocation::specific);
    EXPECT_EQ(s.preferredDisplayUUID.value(), QString());
}

TEST_F(NotchDisplaySelectionTest, AStartOnTheSpecificRuleCompletesTheSelection)
{
    // Stored before the store exists, so no assignment takes place and construction itself has to
    // fill in the display.
    store.defaults.setValue(QStringLiteral("displayLocation"), QStringLiteral("specific"));
    ApplicationSettingsStore& s = makeStore();
    EXPECT_EQ(s.preferredDisplayUUID.value(), QStringLiteral("EXTERNAL-2")); // what "main" picks
}
