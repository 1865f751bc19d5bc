/*
 * Checks how the lock screen settings are read, migrated, published and reset over an in-memory
 * defaults store. Raw values go in under their string keys and come out through the typed
 * properties of LockScreenFeatureSettingsStore. A legacy sound path is carried over while the
 * store is being built, so it must be stored before that. Reading neither trims numbers to a range
 * nor fails on an unknown style; limits are left to whoever uses the value.
 */
#include "Features/LockScreen/LockScreenFeatureSettingsStore.h"
#include "Features/LockScreen/LockScreenSettings.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The keys are spelled out here instead of being taken from the program. A renamed key, which
// would lose the values people have stored, then makes these tests fail.
const QString legacyKey = QStringLiteral("settings.lockScreen.customSoundPath");
const QString lockKey = QStringLiteral("settings.lockScreen.customLockSoundPath");
const QString unlockKey = QStringLiteral("settings.lockScreen.customUnlockSoundPath");

TEST(LockScreenSettingsStoreTest, WithNothingStoredEverySettingReadsItsDefault)
{
    testing::InMemoryUserDefaults defaults;
    const LockScreenFeatureSettingsStore store(defaults);
    EXPECT_TRUE(store.isLockScreenLiveActivityEnabled.value());
    EXPECT_TRUE(store.isLockScreenSoundEnabled.value());
    // A null and an empty QString compare equal, so this accepts either as "no custom sound".
    EXPECT_EQ(store.customLockSoundPath.value(), QString());
    EXPECT_EQ(store.customUnlockSoundPath.value(), QString());
    EXPECT_TRUE(store.isLockScreenMediaPanelEnabled.value());
    EXPECT_EQ(store.lockScreenStyle.value(), LockScreenStyle::compact);
    EXPECT_EQ(store.widgetAppearanceStyle.value(), LockScreenWidgetAppearanceStyle::ultraThinMaterial);
    EXPECT_EQ(store.widgetTintStyle.value(), LockScreenWidgetTintStyle::neutral);
    EXPECT_EQ(store.widgetBackgroundBrightness.value(), 1.0);
    EXPECT_EQ(store.liquidGlassVariant.value(), 8);
    EXPECT_EQ(store.mediaPanelBackgroundStyle.value(), LockScreenMediaPanelBackgroundStyle::staticArtwork);
    EXPECT_TRUE(store.isLockScreenLyricsEnabled.value());
    // Not in the defaults table, but false all the same.
    EXPECT_FALSE(store.isLockScreenArtworkExpanded.value());
    EXPECT_EQ(store.mediaPanelVerticalOffset.value(), 0.0);
}

TEST(LockScreenSettingsStoreTest, StoredValuesReadUnclampedAndUnknownStylesReadAsTheDefaultCase)
{
    testing::InMemoryUserDefaults defaults;
    defaults.setValue(QStringLiteral("settings.lockScreen.style"), QStringLiteral("huge"));
    defaults.setValue(QStringLiteral("settings.lockScreen.widgetAppearanceStyle"), QStringLiteral("frosted"));
    // A number where a style name belongs takes the same way out as an unknown name: the neutral
    // tint.
    defaults.setValue(QStringLiteral("settings.lockScreen.widgetTintStyle"), 3);
    defaults.setValue(QStringLiteral("settings.lockScreen.mediaPanelBackgroundStyle"), QStringLiteral("video"));
    // An integer is accepted for a fractional setting and reads as 3.0, three times the default,
    // without being clamped.
    defaults.setValue(QStringLiteral("settings.lockScreen.widgetBackgroundBrightness"), 3);
    defaults.setValue(QStringLiteral("settings.lockScreen.mediaPanelVerticalOffset"), -35.0);
    // A string under a Boolean key reads as the default through the store.
    defaults.setValue(QStringLiteral("isLockScreenSoundEnabled"), QStringLiteral("NO"));
    const LockScreenFeatureSettingsStore store(defaults);
    EXPECT_EQ(store.lockScreenStyle.value(), LockScreenStyle::compact);
    EXPECT_EQ(store.widgetAppearanceStyle.value(), LockScreenWidgetAppearanceStyle::ultraThinMaterial);
    EXPECT_EQ(store.widgetTintStyle.value(), LockScreenWidgetTintStyle::neutral);
    EXPECT_EQ(store.mediaPanelBackgroundStyle.value(), LockScreenMediaPanelBackgroundStyle::staticArtwork);
    EXPECT_EQ(store.widgetBackgroundBrightness.value(), 3.0);
    EXPECT_EQ(store.mediaPanelVerticalOffset.value(), -35.0);
    EXPECT_TRUE(store.isLockScreenSoundEnabled.value());
}

TEST(LockScreenSettingsStoreTest, PathsResolveTrimmedAndBlankPathsToNone)
{
    testing::InMemoryUserDefaults defaults;
    // An empty `resolved` means there is no path to use; it is different from an empty string.
    struct Case {
        QVariant stored;
        std::optional<QString> resolved;
    };
    // In the third row the two leading blanks and the newline go, while the blank inside "a b.wav"
    // stays, since it belongs to the file name.
    for (const Case& row : {Case {QVariant(), std::nullopt}, Case {QStringLiteral(" \n\t "), std::nullopt},
             Case {QStringLiteral("  /tmp/a b.wav\n"), QStringLiteral("/tmp/a b.wav")},
             Case {QStringLiteral("/tmp/c.wav"), QStringLiteral("/tmp/c.wav")}}) {
        defaults.setValue(lockKey, row.stored);
        // An invalid QVariant stands for a key that was never stored. Removing the key brings that
        // about and also clears what another row left, as the rows share one defaults object.
        if (!row.stored.isValid()) {
            defaults.removeValue(lockKey);
        }
        EXPECT_EQ(LockScreenSettings::resolvedPath(lockKey, defaults), row.resolved)
            << row.stored.toString().toStdString();
    }
}

TEST(LockScreenSettingsStoreTest, ALegacySoundPathIsCarriedOverToTheBlankPathsAndEmptied)
{
    // The first three values are what is stored beforehand, with an invalid QVariant for a missing
    // key. The three `After` strings are what is expected once the store exists.
    struct Case {
        const char* name;
        QVariant legacy;
        QVariant lock;
        QVariant unlock;
        QString lockAfter;
        QString unlockAfter;
        QString legacyAfter;
    };
    // In the first row the lock path is missing and the unlock path is a single blank, so both
    // count as blank and take "/s/old.wav", trimmed. In the second only the unlock path is filled.
    // In the third the legacy path is itself blank, so nothing moves and its two spaces stay as
    // they were.
    const std::vector<Case> cases {
        {"both blank take it", QStringLiteral(" /s/old.wav "), QVariant(), QStringLiteral(" "),
            QStringLiteral("/s/old.wav"), QStringLiteral("/s/old.wav"), QString()},
        {"a chosen lock sound stays", QStringLiteral("/s/old.wav"), QStringLiteral("/s/lock.wav"), QVariant(),
            QStringLiteral("/s/lock.wav"), QStringLiteral("/s/old.wav"), QString()},
        {"a blank legacy path changes nothing", QStringLiteral("  "), QVariant(), QStringLiteral("/s/u.wav"), QString(),
            QStringLiteral("/s/u.wav"), QStringLiteral("  ")},
    };
    for (const Case& row : cases) {
        // Building the store changes the defaults, so each row starts with new ones.
        testing::InMemoryUserDefaults defaults;
        defaults.setValue(legacyKey, row.legacy);
        for (const auto& [key, value] : {std::pair {lockKey, row.lock}, std::pair {unlockKey, row.unlock}}) {
            // A missing key must stay missing; storing an invalid value would be a different case.
            if (value.isValid()) {
                defaults.setValue(key, value);
            }
        }
        // Building the store is what carries the legacy path over, so everything has to be stored
        // by now.
        const LockScreenFeatureSettingsStore store(defaults);
        EXPECT_EQ(store.customLockSoundPath.value(), row.lockAfter) << row.name;
        EXPECT_EQ(store.customUnlockSoundPath.value(), row.unlockAfter) << row.name;
        // Read from the defaults directly, because the point is what remains stored under the old
        // key.
        EXPECT_EQ(defaults.stringValue(legacyKey), row.legacyAfter) << row.name;
    }
}

TEST(LockScreenSettingsStoreTest, PublishersStartWithTheValueAndResetPublishesEverySettingOnce)
{
    testing::InMemoryUserDefaults defaults;
    LockScreenFeatureSettingsStore store(defaults);
    std::vector<LockScreenStyle> styles;
    // Subscribing delivers the current value at once, which is why `compact` comes first in the
    // list before anything is set.
    const Subscription styleWatch
        = store.lockScreenStyle.subscribe(&store, [&styles](LockScreenStyle style) { styles.push_back(style); });
    store.lockScreenStyle.set(LockScreenStyle::enlarged);
    // Setting an equal value publishes again: there is no filter for unchanged values, so a
    // subscriber must cope with repeats.
    store.lockScreenStyle.set(LockScreenStyle::enlarged);
    EXPECT_EQ(styles, (std::vector {LockScreenStyle::compact, LockScreenStyle::enlarged, LockScreenStyle::enlarged}));

    // Together with the style set above, four settings now differ from their defaults and ten do
    // not. The reset has to publish both kinds.
    store.customLockSoundPath.set(QStringLiteral("/s/lock.wav"));
    store.widgetBackgroundBrightness.set(0.8);
    store.isLockScreenArtworkExpanded.set(true);
    // Stored after the store was built, so it is not carried over. It is there to show that reset
    // leaves this key alone.
    defaults.setValue(legacyKey, QStringLiteral("/s/legacy.wav"));
    int published = 0;
    SubscriptionBag watches;
    // A generic lambda, as the settings publish different types.
    const auto count = [&published](const auto&) { ++published; };
    // Skips the delivery made on subscribing. Without it the 14 subscriptions would count 14
    // before the reset and 28 after it.
    constexpr SubscribeOptions later {.dropFirst = true};
    watches.add(store.isLockScreenLiveActivityEnabled.subscribe(&store, count, later));
    watches.add(store.isLockScreenSoundEnabled.subscribe(&store, count, later));
    watches.add(store.customLockSoundPath.subscribe(&store, count, later));
    watches.add(store.customUnlockSoundPath.subscribe(&store, count, later));
    watches.add(store.isLockScreenMediaPanelEnabled.subscribe(&store, count, later));
    watches.add(store.lockScreenStyle.subscribe(&store, count, later));
    watches.add(store.widgetAppearanceStyle.subscribe(&store, count, later));
    watches.add(store.widgetTintStyle.subscribe(&store, count, later));
    watches.add(store.widgetBackgroundBrightness.subscribe(&store, count, later));
    watches.add(store.liquidGlassVariant.subscribe(&store, count, later));
    watches.add(store.mediaPanelBackgroundStyle.subscribe(&store, count, later));
    watches.add(store.isLockScreenLyricsEnabled.subscribe(&store, count, later));
    watches.add(store.isLockScreenArtworkExpanded.subscribe(&store, count, later));
    watches.add(store.mediaPanelVerticalOffset.subscribe(&store, count, later));
    store.reset();
    // One publication for each subscription above. A new setting needs its own watch there and a
    // higher number here.
    EXPECT_EQ(published, 14);
    EXPECT_EQ(store.lockScreenStyle.value(), LockScreenStyle::compact);
    // The reset path is empty although a legacy path is stored: resetting does not run the
    // carry-over again.
    EXPECT_EQ(store.customLockSoundPath.value(), QString());
    EXPECT_EQ(store.widgetBackgroundBrightness.value(), 1.0);
    EXPECT_FALSE(store.isLockScreenArtworkExpanded.value());
    EXPECT_EQ(defaults.stringValue(legacyKey), QStringLiteral("/s/legacy.wav"));
}

} // namespace
} // namespace larkspire
