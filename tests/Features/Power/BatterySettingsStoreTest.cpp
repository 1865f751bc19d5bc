/*
 * Checks the battery settings' defaults, ranges, handling of damaged values and reset, over user
 * defaults kept in memory. Typed reads go through the store's settings and raw ones through
 * storedValue(), which separates what a setting reports from what is kept. A test about values
 * found at start has to write them before it constructs the store, because the constructor already
 * cleans up. Values written to the defaults later show what a plain read does.
 */
#include "Features/Power/BatterySettingsStore.h"
#include "Foundation/Subscription.h"

#include "Support/InMemoryUserDefaults.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Nothing is stored beforehand, so each value is the setting's own fallback. The durations of 4
// lie inside the range of 1 to 5 that the clamping test relies on.
TEST(BatterySettingsStoreTest, AFreshInstallationReadsTheDefaults)
{
    testing::InMemoryUserDefaults defaults;
    BatterySettingsStore store(defaults);
    EXPECT_TRUE(store.isChargerTemporaryActivityEnabled.value());
    EXPECT_EQ(store.chargerTemporaryActivityDuration.value(), 4);
    EXPECT_TRUE(store.isLowPowerTemporaryActivityEnabled.value());
    EXPECT_EQ(store.lowPowerTemporaryActivityDuration.value(), 4);
    EXPECT_TRUE(store.isFullPowerTemporaryActivityEnabled.value());
    EXPECT_EQ(store.fullPowerTemporaryActivityDuration.value(), 4);
    EXPECT_EQ(store.lowPowerNotificationThreshold.value(), 20);
    EXPECT_EQ(store.fullPowerNotificationThreshold.value(), 100);
    EXPECT_EQ(store.lowPowerStyle.value(), BatteryNotificationStyle::standard);
    EXPECT_EQ(store.fullPowerStyle.value(), BatteryNotificationStyle::standard);
    EXPECT_TRUE(store.fullBatterySound.value());
    EXPECT_TRUE(store.lowBatterySound.value());
}

TEST(BatterySettingsStoreTest, WrittenAndStoredNumbersAreClampedToTheirRanges)
{
    testing::InMemoryUserDefaults defaults;
    BatterySettingsStore store(defaults);
    const struct {
        // A reference, so each row writes to the store's own setting. One setting can appear
        // twice, once for each end of its range.
        StoredDefault<qint64>& setting;
        qint64 written;
        qint64 read;
    } cases[] = {
        {store.chargerTemporaryActivityDuration, 0, 1},
        {store.lowPowerTemporaryActivityDuration, 8, 5},
        {store.lowPowerNotificationThreshold, 3, 5},
        {store.lowPowerNotificationThreshold, 70, 50},
        {store.fullPowerNotificationThreshold, 40, 50},
        {store.fullPowerNotificationThreshold, 120, 100},
    };
    // Rows run in order on one store. The low threshold takes 3 as 5 and then 70 as 50; the full
    // one takes 40 as 50 and 120 as 100.
    for (const auto& entry : cases) {
        entry.setting.set(entry.written);
        EXPECT_EQ(entry.setting.value(), entry.read) << entry.setting.key().toStdString();
        // The clamped number is also what gets stored: writing 8 to the low power duration keeps
        // 5, not 8.
        EXPECT_EQ(defaults.storedValue(entry.setting.key()), QVariant(entry.read));
    }
    // A value an older version stored out of range reads clamped.
    defaults.setValue(store.fullPowerTemporaryActivityDuration.key(), qint64(9));
    // The 9 went straight into the defaults, past set(), so the limit has to be applied on reading
    // as well.
    EXPECT_EQ(store.fullPowerTemporaryActivityDuration.value(), 5);
    defaults.setValue(store.lowPowerNotificationThreshold.key(), qint64(-400));
    EXPECT_EQ(store.lowPowerNotificationThreshold.value(), 5);
}

TEST(BatterySettingsStoreTest, ADamagedFullStyleIsRemovedAndOnlyItsOwnKey)
{
    testing::InMemoryUserDefaults defaults;
    // A number where the style is text, stored before the store exists, since the removal is
    // expected from construction alone.
    defaults.setValue(QStringLiteral("settings.temporary.fullPower.style"), 7);
    defaults.setValue(QStringLiteral("settings.temporary.lowPower.style"), 7);
    BatterySettingsStore store(defaults);
    EXPECT_FALSE(defaults.storedValue(QStringLiteral("settings.temporary.fullPower.style")).isValid());
    // The low power style keeps its damaged value in storage and merely reads as standard; only
    // the full power key is removed.
    EXPECT_EQ(defaults.storedValue(QStringLiteral("settings.temporary.lowPower.style")), QVariant(7));
    EXPECT_EQ(store.fullPowerStyle.value(), BatteryNotificationStyle::standard);
    EXPECT_EQ(store.lowPowerStyle.value(), BatteryNotificationStyle::standard);

    defaults.setValue(store.lowPowerStyle.key(), QStringLiteral("compact"));
    EXPECT_EQ(store.lowPowerStyle.value(), BatteryNotificationStyle::compact);
    // Stored names are matched by case: "Compact" is unknown and falls back to standard, even
    // though "compact" was read a moment before.
    defaults.setValue(store.lowPowerStyle.key(), QStringLiteral("Compact"));
    EXPECT_EQ(store.lowPowerStyle.value(), BatteryNotificationStyle::standard);
}

TEST(BatterySettingsStoreTest, ResetPublishesEverySettingInItsOrder)
{
    testing::InMemoryUserDefaults defaults;
    BatterySettingsStore store(defaults);
    // Only two settings leave their defaults, yet all twelve are expected to publish on reset,
    // including the ten whose value does not change.
    store.fullPowerNotificationThreshold.set(80);
    store.lowPowerStyle.set(BatteryNotificationStyle::compact);
    QStringList order;
    // Declared after the list the callbacks append to, so the subscriptions end before that list
    // is destroyed.
    SubscriptionBag subscriptions;
    // Generic because the settings hold different value types. dropFirst skips the current value
    // given on subscribing, so only what reset() publishes is logged. The key is copied into the
    // callback.
    const auto follow = [&](auto& setting) {
        subscriptions.add(setting.subscribe(
            &store, [&order, key = setting.key()](const auto&) { order.append(key); }, {.dropFirst = true}));
    };
    follow(store.isChargerTemporaryActivityEnabled);
    follow(store.lowBatterySound);
    follow(store.fullBatterySound);
    follow(store.chargerTemporaryActivityDuration);
    follow(store.isLowPowerTemporaryActivityEnabled);
    follow(store.lowPowerTemporaryActivityDuration);
    follow(store.isFullPowerTemporaryActivityEnabled);
    follow(store.fullPowerTemporaryActivityDuration);
    follow(store.lowPowerNotificationThreshold);
    follow(store.fullPowerNotificationThreshold);
    follow(store.lowPowerStyle);
    follow(store.fullPowerStyle);
    QStringList expected;
    // Spelled out instead of taken from the settings, so this list pins the stored key names as
    // well as the order. Renaming a key fails here.
    for (const char* key : {"settings.temporary.charger", "settings.battery.lowBatterySound",
             "settings.battery.fullBatterySound", "settings.temporary.charger.duration", "settings.temporary.lowPower",
             "settings.temporary.lowPower.duration", "settings.temporary.fullPower",
             "settings.temporary.fullPower.duration", "settings.temporary.lowPower.threshold",
             "settings.temporary.fullPower.threshold", "settings.temporary.lowPower.style",
             "settings.temporary.fullPower.style"}) {
        expected.append(QString::fromLatin1(key));
    }
    store.reset();
    EXPECT_EQ(order, expected);
    EXPECT_EQ(store.fullPowerNotificationThreshold.value(), 100);
    EXPECT_EQ(store.lowPowerStyle.value(), BatteryNotificationStyle::standard);
}

} // namespace
} // namespace larkspire
