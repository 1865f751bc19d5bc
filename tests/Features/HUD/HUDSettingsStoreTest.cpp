/*
 * Checks the HUD settings store against an in-memory defaults store: the values a new user gets,
 * how stored values are cleaned or carried over, what a reset does, and how style and layout names
 * map to each other. Stored values are put in place before the store is built over them, so the
 * tests see what it makes of data it finds. Typed settings are set and read directly, while the
 * name-based setters take the strings a settings page works with.
 */
#include "Features/HUD/HUDSettingsStore.h"

#include "Support/InMemoryUserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// With nothing stored, each of the ten settings answers with its built-in default.
TEST(HUDSettingsStoreTest, AFreshUserGetsTheDefaults)
{
    testing::InMemoryUserDefaults defaults;
    HUDSettingsStore store(defaults);
    EXPECT_TRUE(store.isBrightnessHUDEnabled.value());
    EXPECT_TRUE(store.isVolumeHUDEnabled.value());
    EXPECT_EQ(store.brightnessHUDDuration.value(), 2);
    EXPECT_EQ(store.volumeHUDDuration.value(), 2);
    EXPECT_EQ(store.hudStyle.value(), HudStyle::compact);
    EXPECT_EQ(store.indicatorStyle.value(), HudIndicatorStyle::bar);
    EXPECT_EQ(store.indicatorTintStyle.value(), HudIndicatorTintStyle::levelColor);
    EXPECT_TRUE(store.isIndicatorGlowEnabled.value());
    EXPECT_FALSE(store.isColoredLevelStrokeEnabled.value());
    EXPECT_TRUE(store.isVolumeFeedbackSoundEnabled.value());
}

TEST(HUDSettingsStoreTest, StoredValuesAreSanitisedOnRead)
{
    testing::InMemoryUserDefaults defaults;
    // Durations outside the range come back as its nearest end: 0 becomes 1 and 7 becomes 5. A
    // style name that matches no style gives the default instead.
    defaults.setValue(QStringLiteral("settings.hud.volume.duration"), qint64(0));
    defaults.setValue(QStringLiteral("settings.hud.brightness.duration"), qint64(7));
    defaults.setValue(QStringLiteral("settings.hud.style"), QStringLiteral("Compact-ish"));
    HUDSettingsStore store(defaults);
    EXPECT_EQ(store.volumeHUDDuration.value(), 1);
    EXPECT_EQ(store.brightnessHUDDuration.value(), 5);
    EXPECT_EQ(store.hudStyle.value(), HudStyle::compact);
}

TEST(HUDSettingsStoreTest, AStoredLegacyTintIsCarriedOverButNeverOverwritesAStoredTint)
{
    // The old switch stored as off, with no tint stored, reads as plain white. When a tint is
    // stored as well, the tint wins, as the second half shows with the accent colour.
    testing::InMemoryUserDefaults legacy;
    legacy.setValue(QStringLiteral("settings.hud.coloredLevel"), false);
    EXPECT_EQ(HUDSettingsStore(legacy).indicatorTintStyle.value(), HudIndicatorTintStyle::plainWhite);

    testing::InMemoryUserDefaults both;
    both.setValue(QStringLiteral("settings.hud.coloredLevel"), false);
    both.setValue(QStringLiteral("settings.hud.indicatorTintStyle"), QStringLiteral("accentColor"));
    EXPECT_EQ(HUDSettingsStore(both).indicatorTintStyle.value(), HudIndicatorTintStyle::accentColor);
}

TEST(HUDSettingsStoreTest, ResetRestoresEveryValueAndPublishesEach)
{
    testing::InMemoryUserDefaults defaults;
    HUDSettingsStore store(defaults);
    store.isVolumeHUDEnabled.set(false);
    store.volumeHUDDuration.set(4);
    store.hudStyle.set(HudStyle::expandedDetailed);
    store.indicatorTintStyle.set(HudIndicatorTintStyle::accentColor);
    store.isColoredLevelStrokeEnabled.set(true);
    // The spy is attached after the five changes above, so it counts the signals of the reset
    // alone.
    QSignalSpy changes(&store, &HUDSettingsStore::changed);
    store.reset();
    // Ten signals for five changed values: a reset also publishes the settings that already stood
    // at their default. A setting added to the store and its reset changes this number.
    EXPECT_EQ(changes.count(), 10);
    EXPECT_TRUE(store.isVolumeHUDEnabled.value());
    EXPECT_EQ(store.volumeHUDDuration.value(), 2);
    EXPECT_EQ(store.hudStyle.value(), HudStyle::compact);
    EXPECT_EQ(store.indicatorTintStyle.value(), HudIndicatorTintStyle::levelColor);
    EXPECT_FALSE(store.isColoredLevelStrokeEnabled.value());
}

TEST(HUDSettingsStoreTest, TheLayoutFamilyWritesItsFirstStyle)
{
    testing::InMemoryUserDefaults defaults;
    HUDSettingsStore store(defaults);
    // Starting from minimal shows that choosing a family replaces the style with that family's
    // first one, here expandedCompact.
    store.setStyle(QStringLiteral("minimal"));
    store.setLayoutType(QStringLiteral("expanded"));
    EXPECT_EQ(store.hudStyle.value(), HudStyle::expandedCompact);
    // The other direction: a style that is not the first of its family still reports the family it
    // belongs to.
    store.setStyle(QStringLiteral("expandedDetailed"));
    EXPECT_EQ(store.layoutTypeName(), QStringLiteral("expanded"));
    store.setLayoutType(QStringLiteral("compact"));
    EXPECT_EQ(store.hudStyle.value(), HudStyle::compact);
    // A name of no style changes nothing.
    store.setStyle(QStringLiteral("huge"));
    EXPECT_EQ(store.style(), QStringLiteral("compact"));
}

} // namespace
} // namespace larkspire
