/*
 * Checks the media and file settings: their defaults, the limits on delay and image quality, the
 * takeover of two legacy keys, and the resets. The takeover happens while the store is
 * constructed, so the migration tests write their legacy values first and build the store
 * afterwards. Most expectations look at the stored values, because what is written matters as much
 * as what is read. The file tray and file converter have resets of their own, and the drag and
 * drop reset covers both groups as well.
 */
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace larkspire;
using larkspire::testing::expectResetWritesEachKeyOnce;
using larkspire::testing::keysOf;
using larkspire::testing::TestDefaults;

namespace {

// A tuple of references to the live settings, valid as long as the store is. It serves only the
// table check, so the key lists of the reset test have to be kept up separately.
auto allSettings(MediaAndFilesSettingsStore& s)
{
    return std::tie(s.isNowPlayingLiveActivityEnabled, s.isFloatingPlayerEnabled, s.isNowPlayingFavoriteButtonVisible,
        s.isNowPlayingOutputDeviceButtonVisible, s.isNowPlayingArtwork3DEffectEnabled, s.nowPlayingProgressTintStyle,
        s.isNowPlayingPauseHideTimerEnabled, s.nowPlayingPauseHideDelay, s.nowPlayingSourceFilter,
        s.isDownloadsLiveActivityEnabled, s.downloadsProgressIndicatorStyle, s.isDragAndDropLiveActivityEnabled,
        s.isBasketEnabled, s.isAirDropLiveActivityEnabled, s.isTrayLiveActivityEnabled,
        s.isFileConverterLiveActivityEnabled, s.fileConverterOutputLocation, s.fileConverterExistingFileBehavior,
        s.fileConverterFilenameSuffix, s.fileConverterImageQuality, s.fileConverterVideoQuality,
        s.fileConverterAudioQuality, s.fileTrayScrollDirection, s.isFileTrayRemoveButtonHidden,
        s.dragAndDropActivityMode, s.isTimerLiveActivityEnabled, s.isCodingAgentsLiveActivityEnabled,
        s.isCodingAgentsFinishedAlertEnabled, s.isMeetingsLiveActivityEnabled, s.isMeetingsOtherAppsEnabled,
        s.isTimerSoundEnabled, s.timerSound);
}

// Each current key is paired with the legacy key it takes over from. The names are fixed by what
// is already in users' stored settings.
const QString progressTint = QStringLiteral("settings.nowPlaying.progressTintStyle");
const QString legacyArtworkTint = QStringLiteral("settings.nowPlaying.artworkTintEnabled");
const QString downloads = QStringLiteral("settings.live.downloads");
const QString legacyFileTransfers = QStringLiteral("settings.live.fileTransfers");

} // namespace

TEST(MediaAndFilesSettingsStoreTest, EverySettingIsInTheTableWithItsOwnDefault)
{
    TestDefaults store;
    MediaAndFilesSettingsStore settings(store.defaults);
    // Only the type of the tuple is used for the count. It has to be raised together with the list
    // when a setting is added.
    EXPECT_EQ(std::tuple_size_v<decltype(allSettings(settings))>, 32);
    larkspire::testing::expectAllMatchTable(allSettings(settings));
}

TEST(MediaAndFilesSettingsStoreTest, SanitisersKeepDelayAndQualityInRange)
{
    TestDefaults store;
    MediaAndFilesSettingsStore settings(store.defaults);
    // Reads the written value directly, so the checks show that the limit applies before storing
    // and not only on reading.
    const auto stored = [&store](const QString& key) { return store.defaults.storedValue(key); };
    // The delay is kept from 1 to 5, so 0 is written as 1 and 9 as 5.
    settings.nowPlayingPauseHideDelay.set(0);
    EXPECT_EQ(stored(settings.nowPlayingPauseHideDelay.key()), QVariant(qint64(1)));
    settings.nowPlayingPauseHideDelay.set(9);
    EXPECT_EQ(stored(settings.nowPlayingPauseHideDelay.key()), QVariant(qint64(5)));
    // Image quality is kept from 0.1 to 1.0, so 0.05 is written as 0.1 and 1.5 as 1.0.
    settings.fileConverterImageQuality.set(0.05);
    EXPECT_EQ(stored(settings.fileConverterImageQuality.key()), QVariant(0.1));
    settings.fileConverterImageQuality.set(1.5);
    EXPECT_EQ(stored(settings.fileConverterImageQuality.key()), QVariant(1.0));
}

// One run of the takeover: what is stored before the store is made, and what must be stored
// afterwards. Keys not listed in the second map go unchecked, apart from the legacy ones.
struct MigrationCase {
    const char* name;
    QVariantMap storedBefore;
    QVariantMap expectedAfter; // an invalid value: the key stays unset
};

class MediaAndFilesMigration : public ::testing::TestWithParam<MigrationCase> { };

TEST_P(MediaAndFilesMigration, TakesOverLegacyKeysOnlyWhereTheNewKeyWasNeverSet)
{
    TestDefaults store;
    // Must come before the store is constructed, since that is when legacy values are taken over.
    for (auto it = GetParam().storedBefore.begin(); it != GetParam().storedBefore.end(); ++it) {
        store.defaults.setValue(it.key(), it.value());
    }
    MediaAndFilesSettingsStore settings(store.defaults);
    const QVariantMap& expected = GetParam().expectedAfter;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // An unset key reads as an invalid variant, so a row can also demand that nothing was
        // written.
        EXPECT_EQ(store.defaults.storedValue(it.key()), it.value()) << it.key().toStdString();
    }
    // The legacy keys are never removed.
    for (const QString& legacy : {legacyArtworkTint, legacyFileTransfers}) {
        // When the row stored no legacy value, the lookup gives an invalid variant, so this also
        // shows that the takeover doesn't create legacy keys.
        EXPECT_EQ(store.defaults.storedValue(legacy), GetParam().storedBefore.value(legacy));
    }
}

// The two takeovers differ. The tint style is always settled: with no legacy value, or with false,
// "default" is written. Downloads copies the old boolean and stays unset when there is none or
// when it is a string like "no". In both cases a value already under the new key wins over the
// legacy one.
INSTANTIATE_TEST_SUITE_P(Cases, MediaAndFilesMigration,
    ::testing::Values(
        MigrationCase {"nothing stored", {}, {{progressTint, QStringLiteral("default")}, {downloads, QVariant()}}},
        MigrationCase {"artwork tint on", {{legacyArtworkTint, true}}, {{progressTint, QStringLiteral("artwork")}}},
        MigrationCase {"artwork tint off", {{legacyArtworkTint, false}}, {{progressTint, QStringLiteral("default")}}},
        MigrationCase {"tint already chosen",
            {{legacyArtworkTint, true}, {progressTint, QStringLiteral("systemAccent")}},
            {{progressTint, QStringLiteral("systemAccent")}}},
        MigrationCase {"file transfers off", {{legacyFileTransfers, false}}, {{downloads, false}}},
        MigrationCase {"file transfers on", {{legacyFileTransfers, true}}, {{downloads, true}}},
        MigrationCase {
            "file transfers not a boolean", {{legacyFileTransfers, QStringLiteral("no")}}, {{downloads, QVariant()}}},
        MigrationCase {
            "downloads already set", {{legacyFileTransfers, false}, {downloads, true}}, {{downloads, true}}}),
    [](const ::testing::TestParamInfo<MigrationCase>& testCase) {
        // GoogleTest allows no spaces in the names of parameterised cases, so they become
        // underscores.
        std::string name = testCase.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The takeover has to be visible through the typed settings as well: the written name must be one
// the enum recognises, and false must override the default for downloads.
TEST(MediaAndFilesSettingsStoreTest, MigrationResultsAreReadThroughTheSettings)
{
    TestDefaults store;
    store.defaults.setValue(legacyArtworkTint, true);
    store.defaults.setValue(legacyFileTransfers, false);
    MediaAndFilesSettingsStore settings(store.defaults);
    EXPECT_EQ(settings.nowPlayingProgressTintStyle.value(), NowPlayingProgressTintStyle::artwork);
    EXPECT_FALSE(settings.isDownloadsLiveActivityEnabled.value());
}

TEST(MediaAndFilesSettingsStoreTest, EachResetWritesItsOwnGroupOnce)
{
    TestDefaults store;
    MediaAndFilesSettingsStore s(store.defaults);
    // Kept as lists because they are needed twice: for the resets of the two groups and for the
    // drag and drop reset that includes them.
    const QStringList tray = keysOf(std::tie(
        s.isTrayLiveActivityEnabled, s.isBasketEnabled, s.fileTrayScrollDirection, s.isFileTrayRemoveButtonHidden));
    const QStringList converter = keysOf(std::tie(s.isFileConverterLiveActivityEnabled, s.fileConverterOutputLocation,
        s.fileConverterExistingFileBehavior, s.fileConverterFilenameSuffix, s.fileConverterImageQuality,
        s.fileConverterVideoQuality, s.fileConverterAudioQuality));
    expectResetWritesEachKeyOnce(
        s, [&s] { s.resetNowPlaying(); },
        keysOf(std::tie(s.isNowPlayingLiveActivityEnabled, s.isFloatingPlayerEnabled,
            s.isNowPlayingFavoriteButtonVisible, s.isNowPlayingOutputDeviceButtonVisible,
            s.isNowPlayingArtwork3DEffectEnabled, s.nowPlayingProgressTintStyle, s.isNowPlayingPauseHideTimerEnabled,
            s.nowPlayingPauseHideDelay, s.nowPlayingSourceFilter)));
    expectResetWritesEachKeyOnce(s, [&s] { s.resetFileTray(); }, tray);
    expectResetWritesEachKeyOnce(s, [&s] { s.resetFileConverter(); }, converter);
    // Three keys of its own, four of the tray and seven of the converter make 14. Each must still
    // be written just once, so a setting may not be reset both here and in one of the included
    // groups.
    expectResetWritesEachKeyOnce(
        s, [&s] { s.resetDragAndDrop(); },
        keysOf(std::tie(s.isDragAndDropLiveActivityEnabled, s.isAirDropLiveActivityEnabled, s.dragAndDropActivityMode))
            + tray + converter);
}

TEST(MediaAndFilesSettingsStoreTest, ResetDragAndDropRestoresTrayAndConverterAndPublishesUnchangedValues)
{
    TestDefaults store;
    MediaAndFilesSettingsStore settings(store.defaults);
    // One value from each of the three groups is moved away from its default, so a reset that
    // skips a group is noticed.
    settings.dragAndDropActivityMode.set(DragAndDropActivityMode::tray);
    settings.fileTrayScrollDirection.set(FileTrayScrollDirection::vertical);
    settings.fileConverterAudioQuality.set(FileConverterAudioQuality::small);
    // Image quality is left untouched, so what is collected can only come from the reset. The
    // first delivery is dropped, and exactly one 0.92, the default, must follow even though the
    // value doesn't change.
    std::vector<double> qualities;
    Subscription token = settings.fileConverterImageQuality.subscribe(
        nullptr, [&qualities](const double& q) { qualities.push_back(q); }, {.dropFirst = true});

    settings.resetDragAndDrop();
    EXPECT_EQ(settings.dragAndDropActivityMode.value(), DragAndDropActivityMode::combined);
    EXPECT_EQ(settings.fileTrayScrollDirection.value(), FileTrayScrollDirection::horizontal);
    EXPECT_EQ(settings.fileConverterAudioQuality.value(), FileConverterAudioQuality::high);
    EXPECT_EQ(qualities, std::vector<double> {0.92});
}
