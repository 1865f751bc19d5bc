#include "Features/Notifications/NotificationsSettingsStore.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire::testing {
namespace {

class NotificationsSettingsStoreTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(store.alertDisplayLimit(ModuleID(QStringLiteral("greeting"))), std::nullopt);
}

TEST_F(NotificationsSettingsStoreTest, ResettingTheTimeoutsStoresTheDefaultsAndAnnouncesEach)
{
    store.alertTimeoutAll.set(60);
    store.alertTimeoutTimers.set(30);
    int announced = 0;
    QObject::connect(&store, &SettingsStoreBase::objectWillChange, [&announced] { ++announced; });
    store.resetAlertTimeouts();
    EXPECT_EQ(announced, 7);
    EXPECT_EQ(defaults.storedValue(QStringLiteral("settings.alerts.timeout.all")).toLongLong(), 0);
    for (const char* category : {"battery", "clipboard", "shelf", "timers", "calendar", "information"}) {
        EXPECT_EQ(
            defaults.storedValue(QStringLiteral("settings.alerts.timeout.") + QLatin1StringView(category)).toLongLong(),
            -1)
            << category;
    }
}

} // namespace
} // namespace larkspire::testing
