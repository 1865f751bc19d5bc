/*
 * Checks how the screen recording and screenshot settings are read, written, limited and reset
 * over an in-memory defaults store. Values enter from two sides: through the settings store's own
 * properties, or raw under a key, as if something else had written them. Reading has to cope with
 * both, so a raw value of the wrong kind or out of range must still give a usable setting.
 */
#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

// Every setting away from its default.
void changeEverySetting(ScreenRecordingSettingsStore& store)
{
    // Each value here must differ from the default checked in the fresh-domain test, or a reset
    // that skips that setting would go unnoticed. A new setting belongs in this list as well.
    store.isScreenRecordingLiveActivityEnabled.set(false);
    store.isScreenRecordingDefaultStrokeEnabled.set(true);
    store.screenRecordingStyle.set(ScreenRecordingStyle::compact);
    store.isScreenshotActivityEnabled.set(false);
    store.isScreenshotDisableSystemThumbnailEnabled.set(false);
    store.isScreenshotAutoHideEnabled.set(false);
    // Within the allowed 1 to 5, so it is stored as given and still differs from the default 4.
    store.screenshotTemporaryActivityDuration.set(2);
    store.screenshotSavePath.set(QStringLiteral("~/Shots"));
    store.screenRecordingSavePath.set(QStringLiteral("~/Movies"));
}

TEST(ScreenRecordingSettingsStoreTest, AFreshDomainReadsTheDefaults)
{
    testing::InMemoryUserDefaults defaults;
    const ScreenRecordingSettingsStore store(defaults);
    EXPECT_TRUE(store.isScreenRecordingLiveActivityEnabled.value());
    EXPECT_FALSE(store.isScreenRecordingDefaultStrokeEnabled.value());
    EXPECT_EQ(store.screenRecordingStyle.value(), ScreenRecordingStyle::detailed);
    EXPECT_TRUE(store.isScreenshotActivityEnabled.value());
    EXPECT_TRUE(store.isScreenshotDisableSystemThumbnailEnabled.value());
    EXPECT_TRUE(store.isScreenshotAutoHideEnabled.value());
    EXPECT_EQ(store.screenshotTemporaryActivityDuration.value(), 4);
    EXPECT_EQ(store.screenshotSavePath.value(), QString());
    EXPECT_EQ(store.screenRecordingSavePath.value(), QString());
}

TEST(ScreenRecordingSettingsStoreTest, TheDurationIsClampedOnWritingAndOnReading)
{
    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore store(defaults);
    const QString key = QStringLiteral("settings.temporary.screenshot.duration");
    struct Case {
        qint64 written;
        qint64 read;
    };
    // The range is 1 to 5: 0 is raised to 1, 9 lowered to 5, and 3 is kept.
    for (const Case row : {Case {0, 1}, Case {9, 5}, Case {3, 3}}) {
        store.screenshotTemporaryActivityDuration.set(row.written);
        // Looks at the raw stored value, which shows that the limit is applied before storing and
        // not merely when read back.
        EXPECT_EQ(defaults.value(key).toLongLong(), row.read) << row.written;
        EXPECT_EQ(store.screenshotTemporaryActivityDuration.value(), row.read) << row.written;
    }
    // Goes around the store's setter, so the 7 is really stored and only the reading can bring it
    // down to 5.
    defaults.setValue(key, 7);
    EXPECT_EQ(store.screenshotTemporaryActivityDuration.value(), 5);
}

TEST(ScreenRecordingSettingsStoreTest, OnlyTheExactRawValuesNameAStyleAndWrongKindsReadAsTheDefault)
{
    testing::InMemoryUserDefaults defaults;
    const ScreenRecordingSettingsStore store(defaults);
    const QString key = QStringLiteral("settings.screenRecording.style");
    struct Case {
        // A QVariant, so that a row can hold a number where a string belongs.
        QVariant stored;
        ScreenRecordingStyle read;
    };
    // Matching is case-sensitive: "Compact" is as unknown as "tiny", and both fall back to
    // detailed, as does the number 3.
    for (const Case& row : {Case {QStringLiteral("compact"), ScreenRecordingStyle::compact},
             Case {QStringLiteral("Compact"), ScreenRecordingStyle::detailed},
             Case {QStringLiteral("tiny"), ScreenRecordingStyle::detailed}, Case {3, ScreenRecordingStyle::detailed}}) {
        defaults.setValue(key, row.stored);
        EXPECT_EQ(store.screenRecordingStyle.value(), row.read) << row.stored.toString().toStdString();
    }
    // A string is not taken for a boolean, so "NO" does not switch the setting off and the default
    // true remains.
    defaults.setValue(QStringLiteral("settings.live.screenshot"), QStringLiteral("NO"));
    EXPECT_TRUE(store.isScreenshotActivityEnabled.value());
}

TEST(ScreenRecordingSettingsStoreTest, ResetScreenshotsLeavesTheRecordingSettingsAndResetRestoresAll)
{
    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore store(defaults);
    changeEverySetting(store);
    store.resetScreenshots();
    // The four recording settings keep their changed values, while the five screenshot settings
    // below are back at their defaults.
    EXPECT_FALSE(store.isScreenRecordingLiveActivityEnabled.value());
    EXPECT_TRUE(store.isScreenRecordingDefaultStrokeEnabled.value());
    EXPECT_EQ(store.screenRecordingStyle.value(), ScreenRecordingStyle::compact);
    EXPECT_EQ(store.screenRecordingSavePath.value(), QStringLiteral("~/Movies"));
    EXPECT_TRUE(store.isScreenshotActivityEnabled.value());
    EXPECT_TRUE(store.isScreenshotDisableSystemThumbnailEnabled.value());
    EXPECT_TRUE(store.isScreenshotAutoHideEnabled.value());
    EXPECT_EQ(store.screenshotTemporaryActivityDuration.value(), 4);
    EXPECT_EQ(store.screenshotSavePath.value(), QString());

    // Changed again because the first reset already restored the screenshot settings; without
    // this, reset() could skip them and still pass.
    changeEverySetting(store);
    store.reset();
    EXPECT_TRUE(store.isScreenRecordingLiveActivityEnabled.value());
    EXPECT_FALSE(store.isScreenRecordingDefaultStrokeEnabled.value());
    EXPECT_EQ(store.screenRecordingStyle.value(), ScreenRecordingStyle::detailed);
    EXPECT_TRUE(store.isScreenshotActivityEnabled.value());
    EXPECT_EQ(store.screenshotSavePath.value(), QString());
    EXPECT_EQ(store.screenRecordingSavePath.value(), QString());
}

TEST(ScreenRecordingSettingsStoreTest, ASubscriberHasTheValueAtOnceAndOneValuePerWriteAlsoUnchanged)
{
    testing::InMemoryUserDefaults defaults;
    ScreenRecordingSettingsStore store(defaults);
    std::vector<bool> seen;
    const Subscription watch
        = store.isScreenshotActivityEnabled.subscribe(&store, [&seen](bool value) { seen.push_back(value); });
    store.isScreenshotActivityEnabled.set(true);
    store.isScreenshotActivityEnabled.set(false);
    // The first true is the value handed over on subscribing, the second comes from writing the
    // same value again, and the false from the real change.
    EXPECT_EQ(seen, (std::vector {true, true, false}));
}

} // namespace
} // namespace larkspire
