/*
 * Checks how the notification settings store turns stored values into usable ones, how an alert
 * time-out is resolved for a module, and which settings a reset touches. A test has one in-memory
 * defaults object and one store built over it, so what is written on one side can be read back on
 * the other. Some tests write raw values under the string keys and read them through the store;
 * others set them through the store and look at the raw keys. The cases of a test share that
 * store, so values carry over from one case to the next until overwritten.
 */
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Features/Notifications/NotchAlertTimeout.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace larkspire::testing {
namespace {

class NotificationsSettingsStoreTest : public ::testing::Test {
protected:
    // Declared before the store, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the defaults outlive the store.
    InMemoryUserDefaults defaults;
    NotificationsSettingsStore store {defaults};
};

TEST_F(NotificationsSettingsStoreTest, StoredTimeoutsOutsideTheOptionsReadAsTheDefaults)
{
    struct Case {
        const char* key;
        QVariant stored;
        qint64 reads;
    };
    // The same 45 reads as 0 for all alerts but as -1 for a category, since the two have different
    // defaults. -1 is an option for a category only, so for all alerts it falls back to 0. The
    // string "60" is not converted, although the number 60 is accepted in the tests below.
    const std::vector<Case> cases {
        {"settings.alerts.timeout.all", qint64(45), 0},
        {"settings.alerts.timeout.all", qint64(-1), 0},
        {"settings.alerts.timeout.all", qint64(180), 180},
        {"settings.alerts.timeout.calendar", qint64(45), -1},
        {"settings.alerts.timeout.calendar", qint64(300), 300},
        {"settings.alerts.timeout.calendar", QStringLiteral("60"), -1},
    };
    for (const Case& example : cases) {
        defaults.setValue(QString::fromLatin1(example.key), example.stored);
        // The end of the key picks the reader. Any other key is read as the calendar category, so
        // a case for another category needs a branch of its own.
        const qint64 read = QString::fromLatin1(example.key).endsWith(u".all")
            ? store.alertTimeoutAll.value()
            : store.alertTimeout(NotchAlertCategory::calendar);
        EXPECT_EQ(read, example.reads) << example.key << " " << example.stored.toString().toStdString();
    }
}

TEST_F(NotificationsSettingsStoreTest, TheDisplayLimitFollowsTheModulesCategoryOrAllAlerts)
{
    struct Case {
        qint64 all;
        qint64 calendar;
        std::optional<double> limit;
    };
    // -1 defers to the all-alerts value: 60 with -1 gives 60, and 0 with -1 gives no limit. A
    // category's own 0 is a choice, not a gap, so 60 with 0 gives no limit instead of falling back
    // to 60.
    const std::vector<Case> cases {
        {60, -1, 60.0},
        {60, 0, std::nullopt},
        {0, -1, std::nullopt},
        {60, 15, 15.0},
    };
    for (const Case& example : cases) {
        store.alertTimeoutAll.set(example.all);
        store.alertTimeoutCalendar.set(example.calendar);
        EXPECT_EQ(store.alertDisplayLimit(ModuleID::calendar), example.limit) << example.all << " " << example.calendar;
    }
}

TEST_F(NotificationsSettingsStoreTest, ModulesMapToTheirCategories)
{
    // The five values differ, so a module that reads the wrong category fails. Modules may share
    // one: secretGuard follows the clipboard's 15, and weather and aiUsage both follow the
    // information value of 300.
    store.alertTimeoutShelf.set(30);
    store.alertTimeoutClipboard.set(15);
    store.alertTimeoutInformation.set(300);
    store.alertTimeoutTimers.set(180);
    store.alertTimeoutBattery.set(60);
    EXPECT_EQ(store.alertDisplayLimit(ModuleID::storage), 30.0);
    EXPECT_EQ(store.alertDisplayLimit(ModuleID::secretGuard), 15.0);
    EXPECT_EQ(store.alertDisplayLimit(ModuleID::clipboard), 15.0);
    EXPECT_EQ(store.alertDisplayLimit(ModuleID::weather), 300.0);
    EXPECT_EQ(store.alertDisplayLimit(ModuleID::aiUsage), 300.0);
    EXPECT_EQ(store.alertDisplayLimit(ModuleID::reminders), 180.0);
    EXPECT_EQ(store.alertDisplayLimit(ModuleID::battery), 60.0);
    // The all-alerts time-out is not set in this test, so it is still 0 and gives no limit to
    // whatever follows it.
    EXPECT_EQ(store.alertDisplayLimit(ModuleID(QStringLiteral("greeting"))), std::nullopt);
}

TEST_F(NotificationsSettingsStoreTest, ResettingTheTimeoutsStoresTheDefaultsAndAnnouncesEach)
{
    store.alertTimeoutAll.set(60);
    store.alertTimeoutTimers.set(30);
    int announced = 0;
    // Connected after the two changes above, so that only the reset's own announcements are
    // counted.
    QObject::connect(&store, &SettingsStoreBase::objectWillChange, [&announced] { ++announced; });
    store.resetAlertTimeouts();
    // One for all alerts and one for each of the six categories. Only two of the seven were
    // changed before, so a value already at its default is announced as well.
    EXPECT_EQ(announced, 7);
    EXPECT_EQ(defaults.storedValue(QStringLiteral("settings.alerts.timeout.all")).toLongLong(), 0);
    for (const char* category : {"battery", "clipboard", "shelf", "timers", "calendar", "information"}) {
        EXPECT_EQ(
            defaults.storedValue(QStringLiteral("settings.alerts.timeout.") + QLatin1StringView(category)).toLongLong(),
            -1)
            << category;
    }
}

TEST_F(NotificationsSettingsStoreTest, DisplayTimesReadAsWholeSecondsWithinThreeToEight)
{
    struct Case {
        QVariant stored;
        qint64 reads;
    };
    // Numbers are held to the range: 1 rises to 3, 20 drops to 8, 5 stays. An absent value or a
    // string reads as the default, which is also 8.
    const std::vector<Case> cases {
        {qint64(1), 3},
        {qint64(20), 8},
        {QVariant(), 8},
        {QStringLiteral("5"), 8},
        {qint64(5), 5},
    };
    const QString key = QStringLiteral("settings.notifications.messages.duration");
    for (const Case& example : cases) {
        // An invalid variant stands for an absent key. The case before left 20 stored, so the key
        // has to be removed, not just left alone.
        if (example.stored.isValid()) {
            defaults.setValue(key, example.stored);
        } else {
            defaults.removeValue(key);
        }
        EXPECT_EQ(store.messagesNotificationDuration.value(), example.reads) << example.stored.toString().toStdString();
    }
    // The range holds on writing too: 12 is stored as 8, so the raw value is already within it.
    store.systemNotificationDuration.set(12);
    EXPECT_EQ(defaults.storedValue(QStringLiteral("settings.notifications.system.duration")).toLongLong(), 8);
}

TEST_F(NotificationsSettingsStoreTest, EachResetRestoresItsOwnGroupOnly)
{
    // Moves each value that the checks below read away from its default, so that a default seen
    // afterwards comes from the reset. That is why the drive switches and the hiding of native
    // banners, which default to on, are set to false, and the durations to 4 instead of 8.
    const auto changeEverything = [this] {
        store.isAppleMailNotificationsEnabled.set(true);
        store.appleMailNotificationDuration.set(4);
        store.isAppleMailNotificationsPermissionPending.set(true);
        store.isMessagesNotificationsEnabled.set(true);
        store.messagesNotificationDuration.set(4);
        store.isMessagesNotificationsPermissionPending.set(true);
        store.isSystemNotificationsEnabled.set(true);
        store.systemNotificationDuration.set(4);
        store.isSystemNotificationsHideNativeEnabled.set(false);
        store.isSystemNotificationsPermissionPending.set(true);
        store.isExternalDrivesNotificationsEnabled.set(false);
        store.externalDrivesNotificationDuration.set(4);
        store.isExternalDrivesIncludeDiskImagesEnabled.set(false);
        store.isExternalDrivesShowEjectedEnabled.set(false);
        store.alertTimeoutAll.set(60);
        store.alertTimeoutShelf.set(30);
    };
    // A group counts as restored only when all the values checked here are back, so a partial
    // reset reads the same as none.
    const auto mailIsDefault = [this] {
        return !store.isAppleMailNotificationsEnabled.value() && store.appleMailNotificationDuration.value() == 8
            && !store.isAppleMailNotificationsPermissionPending.value();
    };
    const auto messagesIsDefault = [this] {
        return !store.isMessagesNotificationsEnabled.value() && store.messagesNotificationDuration.value() == 8
            && !store.isMessagesNotificationsPermissionPending.value();
    };
    const auto bannersAreDefault = [this] {
        return !store.isSystemNotificationsEnabled.value() && store.systemNotificationDuration.value() == 8
            && store.isSystemNotificationsHideNativeEnabled.value()
            && !store.isSystemNotificationsPermissionPending.value();
    };
    const auto drivesAreDefault = [this] {
        return store.isExternalDrivesNotificationsEnabled.value()
            && store.externalDrivesNotificationDuration.value() == 8
            && store.isExternalDrivesIncludeDiskImagesEnabled.value()
            && store.isExternalDrivesShowEjectedEnabled.value();
    };
    const auto timeoutsAreDefault
        = [this] { return store.alertTimeoutAll.value() == 0 && store.alertTimeoutShelf.value() == -1; };

    struct Case {
        const char* name;
        std::function<void()> reset;
        std::array<bool, 5> restored; // Mail, Messages, banners, drives, time-outs
    };
    const std::vector<Case> cases {
        {"all", [this] { store.reset(); }, {true, true, true, true, true}},
        {"banners", [this] { store.resetSystemNotifications(); }, {false, false, true, false, false}},
        {"drives", [this] { store.resetExternalDrives(); }, {false, false, false, true, false}},
        {"time-outs", [this] { store.resetAlertTimeouts(); }, {false, false, false, false, true}},
        {"Mail", [this] { store.resetAppleMail(); }, {true, false, false, false, false}},
        {"Messages", [this] { store.resetMessages(); }, {false, true, false, false, false}},
    };
    // Everything is changed again for each case, because the reset before it restored some groups.
    // Comparing the whole array catches a reset that reaches too far as well as one that does too
    // little.
    for (const Case& example : cases) {
        changeEverything();
        example.reset();
        const std::array<bool, 5> restored {
            mailIsDefault(), messagesIsDefault(), bannersAreDefault(), drivesAreDefault(), timeoutsAreDefault()};
        EXPECT_EQ(restored, example.restored) << example.name;
    }
}

TEST_F(NotificationsSettingsStoreTest, OptionTitlesAreTheirKeys)
{
    // -1 and 180 are options with titles of their own, 180 seconds being 3 minutes. 45 is no
    // option and gets the title for automatic.
    EXPECT_EQ(NotchAlertTimeout::title(-1), QStringLiteral("settings.alerts.timeout.sameAsAll"));
    EXPECT_EQ(NotchAlertTimeout::title(45), QStringLiteral("settings.alerts.timeout.automatic"));
    EXPECT_EQ(NotchAlertTimeout::title(180), QStringLiteral("settings.alerts.timeout.3m"));
}

} // namespace
} // namespace larkspire::testing
