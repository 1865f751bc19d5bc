/*
 * Checks ApplicationSettingsStore over throwaway defaults and fake services: what it reads when
 * nothing or something unusable is stored, how it limits values, what it writes, and what it
 * triggers in the login item service and the notification centre. Some of this happens in the
 * constructor, so a test prepares the defaults and fakes first and builds the store afterwards.
 * Building a second store over the same defaults plays the part of a restart.
 */
#include "Core/Settings/ApplicationSettingsStore.h"
#include "SettingsFakes.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace larkspire;
using larkspire::testing::FakeServices;
using larkspire::testing::TestDefaults;

namespace {

// Returns references into the store, so the store has to outlive the tuple. A setting missing from
// this list is not compared with the table; those that need their own expectation are checked one
// by one in the test for a fresh installation.
auto storedDefaults(ApplicationSettingsStore& s)
{
    return std::tie(s.isDockIconVisible, s.appearanceMode, s.isBlueNightMode, s.notchBackgroundStyle, s.notchGlassTint,
        s.isMenuBarIconVisible, s.isDefaultActivityStrokeEnabled, s.notchStrokeWidth, s.notchStrokeOpacity,
        s.preferredDisplayUUID, s.preferredDisplayName, s.isDisplayAutoSwitchEnabled, s.appLanguage,
        s.isNotchHiddenInFullscreenEnabled, s.isDynamicIslandHiddenInFullscreenEnabled, s.notchAnimationPreset,
        s.isNotchTapToExpandEnabled, s.notchExpandInteraction, s.notchCollapseInteraction, s.notchPressHoldDuration,
        s.notchHoverExpandDelay, s.isNotchMouseDragGesturesEnabled, s.isNotchTrackpadSwipeGesturesEnabled,
        s.notchMouseWheelSpeed, s.isNotchSwipeDismissEnabled, s.isNotchSwipeRestoreEnabled, s.isNotchHoverHapticEnabled,
        s.isCloseAtFocusLiveActivityEnabled, s.isNotchSizeTemporaryActivityEnabled,
        s.notchSizeTemporaryActivityDuration);
}

class ApplicationSettingsStoreTest : public ::testing::Test {
protected:
    // Each call makes a new store over the same defaults and fakes, so stored values and recorded
    // calls carry over from one to the next.
    std::unique_ptr<ApplicationSettingsStore> makeStore()
    {
        return std::make_unique<ApplicationSettingsStore>(store.defaults, fakes.services());
    }

    TestDefaults store;
    FakeServices fakes;
};

} // namespace

TEST_F(ApplicationSettingsStoreTest, AFreshInstallationReadsTheTable)
{
    auto settings = makeStore();
    // 30 here, plus isShowNotchStrokeEnabled whose own fallback differs from the table.
    larkspire::testing::expectAllMatchTable(storedDefaults(*settings));
    // False here, where the key is absent; the next test gets true from a key that holds a value
    // of the wrong kind.
    EXPECT_FALSE(settings->isShowNotchStrokeEnabled.value());
    EXPECT_TRUE(settings->isLaunchAtLoginEnabled.value());
    EXPECT_EQ(settings->notchWidth.value(), 0);
    EXPECT_EQ(settings->displayLocation.value(), NotchDisplayLocation::main);
    EXPECT_TRUE(settings->notchContentPriorityOverrides.value().isEmpty());
    // Reading the defaults and registering the login item must leave the storage untouched, so
    // that an unset value stays distinguishable from a chosen one.
    EXPECT_TRUE(store.defaults.storedKeys().isEmpty()) << "nothing is written at a fresh start";
}

TEST_F(ApplicationSettingsStoreTest, TheStrokeSwitchOfTheWrongKindReadsItsOwnFallback)
{
    store.defaults.setValue(QStringLiteral("isShowNotchStrokeEnabled"), QStringLiteral("no"));
    EXPECT_TRUE(makeStore()->isShowNotchStrokeEnabled.value());
}

TEST_F(ApplicationSettingsStoreTest, SanitisersClampWhatIsAssigned)
{
    auto s = makeStore();
    struct Case {
        // A pointer, because the assignment has to reach the setting inside the store and not a
        // copy.
        StoredDefault<double>* setting;
        double assigned;
        double kept;
    };
    for (const Case& c : {Case {&s->notchPressHoldDuration, 0.1, 0.2}, Case {&s->notchHoverExpandDelay, 0.9, 0.6},
             Case {&s->notchGlassTint, -0.5, 0.0}, Case {&s->notchStrokeWidth, 5.0, 3.0},
             Case {&s->notchStrokeOpacity, 1.2, 1.0}}) {
        c.setting->set(c.assigned);
        // Looks at the raw stored value, which shows that the limit is applied before writing and
        // not just when reading: 0.1 is stored as 0.2, and 0.9 as 0.6.
        EXPECT_EQ(store.defaults.storedValue(c.setting->key()), QVariant(c.kept)) << c.setting->key().toStdString();
    }
    // The duration is held between 1 and 5 at both ends.
    s->notchSizeTemporaryActivityDuration.set(9);
    EXPECT_EQ(s->notchSizeTemporaryActivityDuration.value(), 5);
    s->notchSizeTemporaryActivityDuration.set(0);
    EXPECT_EQ(s->notchSizeTemporaryActivityDuration.value(), 1);
}

TEST_F(ApplicationSettingsStoreTest, StoredStrokeSettingsAreRepairedAtStart)
{
    struct Case {
        const char* key;
        // The raw value before the store is built, the raw value after, and what the setting then
        // returns.
        QVariant stored;
        QVariant afterStart;
        double reads;
    };
    // Numbers out of range are rewritten: 5 becomes 3, and 0.5 becomes 1. An integer within range
    // stays 2. Text cannot be limited, so it stays in place and the setting reads 1.5 instead.
    const std::vector<Case> cases {
        {"notchStrokeWidth", 5.0, 3.0, 3.0},
        {"notchStrokeWidth", 0.5, 1.0, 1.0},
        {"notchStrokeWidth", qint64(2), qint64(2), 2.0},
        {"notchStrokeWidth", QStringLiteral("wide"), QStringLiteral("wide"), 1.5},
        {"notchStrokeOpacity", -1.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // New defaults for each case, so a value repaired earlier cannot leak into the next one.
        TestDefaults fresh;
        const QString key = QString::fromLatin1(c.key);
        fresh.defaults.setValue(key, c.stored);
        // Building the store is what repairs the value; the raw value is compared before any
        // setting has been read.
        ApplicationSettingsStore settings(fresh.defaults, fakes.services());
        EXPECT_EQ(fresh.defaults.storedValue(key), c.afterStart) << c.key << " " << c.stored.toString().toStdString();
        const double read
            = key == u"notchStrokeWidth" ? settings.notchStrokeWidth.value() : settings.notchStrokeOpacity.value();
        EXPECT_DOUBLE_EQ(read, c.reads) << c.key;
    }
}

TEST_F(ApplicationSettingsStoreTest, EnumerationsThatNameNoCaseReadTheirDefault)
{
    store.defaults.setValue(QStringLiteral("settings.notch.gestures.mouseWheelSpeed"), QStringLiteral("turbo"));
    store.defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("de"));
    store.defaults.setValue(QStringLiteral("displayLocation"), QStringLiteral("left"));
    auto s = makeStore();
    EXPECT_EQ(s->notchMouseWheelSpeed.value(), NotchMouseWheelSpeed::medium);
    EXPECT_EQ(s->appLanguage.value(), LarkspireLanguage::system);
    EXPECT_EQ(s->displayLocation.value(), NotchDisplayLocation::main);
    // Written behind the back of a store that already exists. The next read returns it, so the
    // setting does not hold on to the value it read before.
    store.defaults.setValue(QStringLiteral("settings.general.language.app"), QStringLiteral("en"));
    EXPECT_EQ(s->appLanguage.value(), LarkspireLanguage::english);
}

TEST_F(ApplicationSettingsStoreTest, TheLoginItemFollowsTheSwitchAtStartAndOnEveryAssignment)
{
    auto s = makeStore();
    // The switch is on in a fresh installation, so construction alone already registers once.
    EXPECT_EQ(fakes.loginItems.calls, QStringList {QStringLiteral("register")});
    EXPECT_FALSE(s->isLaunchAtLoginApprovalNeeded());

    s->isLaunchAtLoginEnabled.set(false);
    EXPECT_EQ(store.defaults.storedValue(QStringLiteral("isLaunchAtLoginEnabled")), QVariant(false));
    EXPECT_EQ(fakes.loginItems.calls.last(), QStringLiteral("unregister"));
    EXPECT_FALSE(s->isLaunchAtLoginApprovalNeeded());

    s->isLaunchAtLoginEnabled.set(false); // the same value repeats the attempt
    // One register at the start and two unregister calls: an unchanged value is not filtered out,
    // which lets a user try again after a failure.
    EXPECT_EQ(fakes.loginItems.calls.size(), 3);
}

TEST_F(ApplicationSettingsStoreTest, ARefusedRegistrationKeepsTheSwitchAndRaisesTheApprovalFlag)
{
    // Has to be set before the store is built, since the first registration happens in the
    // constructor.
    fakes.loginItems.failure = QStringLiteral("the autostart entry cannot be written");
    auto s = makeStore();
    EXPECT_TRUE(s->isLaunchAtLoginEnabled.value());
    // The refusal leaves the switch on, as the user chose it, and is reported through this
    // separate flag.
    EXPECT_TRUE(s->isLaunchAtLoginApprovalNeeded());

    fakes.loginItems.failure.clear();
    // The call itself no longer fails, but the service reports that approval is still required,
    // which keeps the flag raised.
    fakes.loginItems.statusOverride = LoginItemService::Status::requiresApproval;
    std::vector<bool> flags;
    Subscription token
        = s->subscribeToLaunchAtLoginApprovalNeeded(nullptr, [&flags](const bool& needed) { flags.push_back(needed); });
    s->isLaunchAtLoginEnabled.set(true);
    // The flag was already true before the subscription, so two deliveries show that an unchanged
    // flag is sent as well.
    EXPECT_EQ(flags, (std::vector<bool> {true, true}));
    // With the override gone the fake reports its own status, and the next assignment lowers the
    // flag.
    fakes.loginItems.statusOverride.reset();
    s->isLaunchAtLoginEnabled.set(true);
    EXPECT_FALSE(s->isLaunchAtLoginApprovalNeeded());
}

TEST_F(ApplicationSettingsStoreTest, NotchSizeEventsAreSentOnlyForChangedValues)
{
    auto s = makeStore();
    std::vector<NotchSizeEvent> events;
    Subscription token
        = s->notchSizeEvent.subscribe(nullptr, [&events](const NotchSizeEvent& e) { events.push_back(e); });
    s->notchWidth.set(12);
    s->notchWidth.set(12);
    s->notchHeight.set(-4);
    s->notchHeight.set(0);
    // Four assignments give three events: the second 12 changes nothing, while the height changes
    // to -4 and then back to 0.
    EXPECT_EQ(
        events, (std::vector<NotchSizeEvent> {NotchSizeEvent::width, NotchSizeEvent::height, NotchSizeEvent::height}));
    EXPECT_EQ(store.defaults.storedValue(QStringLiteral("notchWidth")), QVariant(qint64(12)));
    EXPECT_EQ(store.defaults.storedValue(QStringLiteral("notchHeight")), QVariant(qint64(0)));
    // A new store over the same defaults finds the width, so it was saved and not only kept in
    // memory.
    EXPECT_EQ(makeStore()->notchWidth.value(), 12);
}

TEST_F(ApplicationSettingsStoreTest, ResetGesturesRestoresEachGestureSettingOnce)
{
    auto s = makeStore();
    // The tuple names the settings whose keys the check expects to be written. A setting that
    // resetGestures starts to cover belongs in it as well.
    larkspire::testing::expectResetWritesEachKeyOnce(
        *s, [&s] { s->resetGestures(); },
        larkspire::testing::keysOf(
            std::tie(s->isNotchTapToExpandEnabled, s->notchExpandInteraction, s->notchCollapseInteraction,
                s->notchPressHoldDuration, s->notchHoverExpandDelay, s->isNotchMouseDragGesturesEnabled,
                s->isNotchTrackpadSwipeGesturesEnabled, s->notchMouseWheelSpeed, s->isNotchSwipeDismissEnabled,
                s->isNotchSwipeRestoreEnabled, s->isNotchHoverHapticEnabled, s->isCloseAtFocusLiveActivityEnabled)));
}

TEST_F(ApplicationSettingsStoreTest, ResetNotchRestoresLookSizeAndPriorities)
{
    auto s = makeStore();
    // Moves settings of each group away from their defaults first; otherwise a reset that skipped
    // one would go unnoticed.
    s->notchAnimationPreset.set(NotchAnimationPreset::slow);
    s->notchBackgroundStyle.set(NotchBackgroundStyle::glass);
    s->isShowNotchStrokeEnabled.set(true);
    s->notchWidth.set(30);
    s->setNotchContentPriority(12, NotchContentPriority::Key::timer);
    int notifications = 0;
    // Observes only from here on, so the priority set just above is not counted and the single
    // notification belongs to the reset.
    Subscription observation = fakes.notifications.observe(NotchContentPriority::prioritiesDidChangeNotification(),
        nullptr, [&notifications](const Notification&) { ++notifications; });

    s->resetNotch();
    EXPECT_EQ(s->notchAnimationPreset.value(), NotchAnimationPreset::balanced);
    EXPECT_EQ(s->notchBackgroundStyle.value(), NotchBackgroundStyle::black);
    // Returns to false, the value of a fresh installation, and not to the true that a value of the
    // wrong kind reads.
    EXPECT_FALSE(s->isShowNotchStrokeEnabled.value());
    EXPECT_EQ(s->notchWidth.value(), 0);
    EXPECT_TRUE(s->notchContentPriorityOverrides.value().isEmpty());
    EXPECT_EQ(notifications, 1);
}

TEST_F(ApplicationSettingsStoreTest, ResetGeneralRestoresGeneralAndDisplaySettings)
{
    auto s = makeStore();
    // Switching it off first makes the last recorded call an unregister, so the register expected
    // below can only come from the reset.
    s->isLaunchAtLoginEnabled.set(false);
    s->isDockIconVisible.set(true);
    s->appearanceMode.set(SettingsAppearanceMode::dark);
    s->preferredDisplayUUID.set(QStringLiteral("ABC"));
    s->displayLocation.set(NotchDisplayLocation::pointer);
    s->appLanguage.set(LarkspireLanguage::english);

    s->resetGeneral();
    EXPECT_TRUE(s->isLaunchAtLoginEnabled.value());
    // The reset goes through the same path as an assignment: it changes the stored switch and also
    // registers the login item again.
    EXPECT_EQ(fakes.loginItems.calls.last(), QStringLiteral("register"));
    EXPECT_FALSE(s->isDockIconVisible.value());
    EXPECT_EQ(s->appearanceMode.value(), SettingsAppearanceMode::system);
    EXPECT_EQ(s->displayLocation.value(), NotchDisplayLocation::main);
    // The display chosen by UUID is forgotten too, along with the location.
    EXPECT_EQ(s->preferredDisplayUUID.value(), QString());
    EXPECT_EQ(s->appLanguage.value(), LarkspireLanguage::system);
}

TEST_F(ApplicationSettingsStoreTest, NotchSettingsReadTheStoreAfresh)
{
    auto s = makeStore();
    // Taken before the assignments below on purpose: the same reference has to return the new
    // values, so it cannot be a snapshot from the time of the call.
    const NotchSettingsProviding& notch = s->notchSettings();
    s->notchHeight.set(6);
    s->notchExpandInteraction.set(NotchExpandInteraction::click);
    s->notchPressHoldDuration.set(0.5);
    EXPECT_EQ(notch.notchHeight(), 6);
    EXPECT_EQ(notch.notchExpandInteraction(), NotchExpandInteraction::click);
    EXPECT_DOUBLE_EQ(notch.notchPressHoldDuration(), 0.5);
    // Both ways of asking for the display preferences have to agree, since the notch and the
    // settings store each offer one.
    EXPECT_EQ(notch.screenSelectionPreferences(), s->screenSelectionPreferences());
}
