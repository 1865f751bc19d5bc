/*
 * Checks the shared table of default values: its size, the types it holds, how it reaches a set of
 * user defaults, and how features add keys to it. The table is static state shared by all tests in
 * the process, so the test that adds a feature key has to take it out again. Defaults become
 * readable once a settings store base has been constructed on them, and registering them stores
 * nothing.
 */
#include "Core/Settings/GeneralSettingsStorage.h"
#include "Core/Settings/SettingsStoreBase.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::testing::TestDefaults;

TEST(GeneralSettingsStorageTest, HoldsEveryKeyOnce)
{
    // Adding or removing a shared key means changing this number and the two sizes in the feature
    // test below.
    EXPECT_EQ(GeneralSettingsStorage::defaultValues().size(), 175);
}

TEST(GeneralSettingsStorageTest, ValuesHaveTheKindsOfTheirSettings)
{
    const QVariantMap& table = GeneralSettingsStorage::defaultValues();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const int kind = it.value().typeId();
        // Whole numbers must be 64-bit: a plain int in the table has the type QMetaType::Int and
        // fails here.
        const bool known = kind == QMetaType::Bool || kind == QMetaType::LongLong || kind == QMetaType::Double
            || kind == QMetaType::QString || kind == QMetaType::QStringList || kind == QMetaType::QVariantMap;
        EXPECT_TRUE(known) << it.key().toStdString();
        if (it.key().endsWith(u".duration")) {
            EXPECT_EQ(kind, QMetaType::LongLong) << it.key().toStdString();
        }
    }
}

TEST(GeneralSettingsStorageTest, AFreshInstallationReadsTheTableOnceAStoreRegisteredIt)
{
    TestDefaults store;
    // Constructed only for its effect of registering the table; the object is not used afterwards.
    SettingsStoreBase registering(store.defaults);
    const UserDefaults& d = store.defaults;
    EXPECT_EQ(d.value(QStringLiteral("settings.temporary.wifi.duration")), QVariant(qint64(3)));
    EXPECT_EQ(d.value(QStringLiteral("settings.live.dragAndDrop.mode")), QVariant(QStringLiteral("combined")));
    EXPECT_EQ(d.value(QStringLiteral("isShowNotchStrokeEnabled")), QVariant(false));
    EXPECT_EQ(d.value(QStringLiteral("settings.notch.priorityOverrides")), QVariant(QVariantMap()));
    EXPECT_EQ(d.value(QStringLiteral("settings.homePage.disabled")), QVariant(QStringList {QStringLiteral("camera")}));
    // A key without a table entry reads as an invalid variant, which differs from an empty or
    // false default.
    EXPECT_FALSE(d.value(QStringLiteral("settings.smart.clipboard.retention")).isValid());
    // Everything read above came from registered defaults, so no key may count as stored.
    EXPECT_TRUE(d.storedKeys().isEmpty());
}

TEST(GeneralSettingsStorageTest, FeatureKeysJoinTheTableAndNeverReplaceASharedOne)
{
    // One key is new and one already belongs to the table. The shared key is refused and returned
    // while the new one is still taken, which gives 175 + 1 = 176 entries.
    const QStringList refused = GeneralSettingsStorage::setFeatureDefaults({
        {QStringLiteral("settings.sample.enabled"), true},
        {QStringLiteral("settings.live.focus"), false},
    });
    EXPECT_EQ(refused, QStringList {QStringLiteral("settings.live.focus")});
    const QVariantMap& table = GeneralSettingsStorage::defaultValues();
    EXPECT_EQ(table.size(), 176);
    EXPECT_EQ(table.value(QStringLiteral("settings.sample.enabled")), QVariant(true));
    EXPECT_EQ(table.value(QStringLiteral("settings.live.focus")), QVariant(true));

    // Made after the feature key was added, so that registering picks it up.
    TestDefaults store;
    SettingsStoreBase registering(store.defaults);
    EXPECT_EQ(store.defaults.value(QStringLiteral("settings.sample.enabled")), QVariant(true));

    // Setting them again replaces the features' keys set before.
    EXPECT_TRUE(GeneralSettingsStorage::setFeatureDefaults({}).isEmpty());
    // Back at the shared size, which the size test relies on when it runs later in the same
    // process.
    EXPECT_EQ(GeneralSettingsStorage::defaultValues().size(), 175);
}
