/*
 * Carries values from two older keys over to their successors and puts groups of settings back to
 * their defaults. The constructor hands the migration to the base class, which is built before any
 * setting member. The resets run later, on request, and assign through each setting's set(), so
 * subscribers hear of a reset as they do of any other assignment.
 */
#include "Core/Settings/MediaAndFilesSettingsStore.h"

#include "Platform/UserDefaults.h"

namespace larkspire {

namespace {

// The progress tint and downloads keys are spelled again in the header's setting declarations.
// Both spellings must stay equal, or the migration fills a key that no setting reads.
const QString progressTintKey = QStringLiteral("settings.nowPlaying.progressTintStyle");
const QString legacyArtworkTintKey = QStringLiteral("settings.nowPlaying.artworkTintEnabled");
const QString downloadsKey = QStringLiteral("settings.live.downloads");
const QString legacyFileTransfersKey = QStringLiteral("settings.live.fileTransfers");

} // namespace

MediaAndFilesSettingsStore::MediaAndFilesSettingsStore(UserDefaults& defaults)
    : SettingsStoreBase(defaults, &migrateLegacyKeys)
{
}

// Writes straight to the user defaults: nothing is announced or published. A
// key counts as set only when the app stored a value for it; the registered
// table does not count.
void MediaAndFilesSettingsStore::migrateLegacyKeys(UserDefaults& defaults)
{
    // Either tint is written when nothing is stored yet, so this branch does not run again while
    // that value stays stored. A tint already chosen is left alone, whatever the legacy switch
    // says.
    if (!defaults.storedValue(progressTintKey).isValid()) {
        const bool tintedByArtwork = defaults.boolValue(legacyArtworkTintKey);
        defaults.setValue(progressTintKey,
            rawValue(
                tintedByArtwork ? NowPlayingProgressTintStyle::artwork : NowPlayingProgressTintStyle::defaultTint));
    }
    if (!defaults.storedValue(downloadsKey).isValid()) {
        const QVariant fileTransfers = defaults.value(legacyFileTransfersKey);
        // Only a real boolean is carried over: a stored false turns downloads off, while a missing
        // value, a number or a string leaves the downloads key unset.
        if (fileTransfers.typeId() == QMetaType::Bool) {
            defaults.setValue(downloadsKey, fileTransfers.toBool());
        }
    }
}

void MediaAndFilesSettingsStore::resetNowPlaying()
{
    isNowPlayingLiveActivityEnabled.set(defaultBool(isNowPlayingLiveActivityEnabled.key()));
    isFloatingPlayerEnabled.set(defaultBool(isFloatingPlayerEnabled.key()));
    isNowPlayingFavoriteButtonVisible.set(defaultBool(isNowPlayingFavoriteButtonVisible.key()));
    isNowPlayingOutputDeviceButtonVisible.set(defaultBool(isNowPlayingOutputDeviceButtonVisible.key()));
    isNowPlayingArtwork3DEffectEnabled.set(defaultBool(isNowPlayingArtwork3DEffectEnabled.key()));
    // Enumeration defaults are named directly here and in the other resets, so a changed fallback
    // in the header has to be changed here too.
    nowPlayingProgressTintStyle.set(NowPlayingProgressTintStyle::defaultTint);
    isNowPlayingPauseHideTimerEnabled.set(defaultBool(isNowPlayingPauseHideTimerEnabled.key()));
    nowPlayingPauseHideDelay.set(defaultInt(nowPlayingPauseHideDelay.key()));
    nowPlayingSourceFilter.set(NowPlayingSourceFilter::any);
}

void MediaAndFilesSettingsStore::resetDragAndDrop()
{
    isDragAndDropLiveActivityEnabled.set(defaultBool(isDragAndDropLiveActivityEnabled.key()));
    isAirDropLiveActivityEnabled.set(defaultBool(isAirDropLiveActivityEnabled.key()));
    // The table holds the mode as its raw string. "airDrop" and "tray" are matched by name, and
    // any other text, "combined" included, gives combined.
    const QString mode = defaultString(dragAndDropActivityMode.key());
    dragAndDropActivityMode.set(mode == u"airDrop" ? DragAndDropActivityMode::airDrop
            : mode == u"tray"                      ? DragAndDropActivityMode::tray
                                                   : DragAndDropActivityMode::combined);
    resetFileTray();
    resetFileConverter();
}

void MediaAndFilesSettingsStore::resetFileTray()
{
    isTrayLiveActivityEnabled.set(defaultBool(isTrayLiveActivityEnabled.key()));
    isBasketEnabled.set(defaultBool(isBasketEnabled.key()));
    fileTrayScrollDirection.set(FileTrayScrollDirection::horizontal);
    isFileTrayRemoveButtonHidden.set(defaultBool(isFileTrayRemoveButtonHidden.key()));
}

void MediaAndFilesSettingsStore::resetFileConverter()
{
    isFileConverterLiveActivityEnabled.set(defaultBool(isFileConverterLiveActivityEnabled.key()));
    fileConverterOutputLocation.set(FileConverterOutputLocation::sameFolder);
    fileConverterExistingFileBehavior.set(FileConverterExistingFileBehavior::createUniqueName);
    fileConverterFilenameSuffix.set(defaultString(fileConverterFilenameSuffix.key()));
    // Repeats the header's fallback and lies within its 0.1 to 1.0 range, so clamping leaves it as
    // it is.
    fileConverterImageQuality.set(0.92);
    fileConverterVideoQuality.set(FileConverterVideoQuality::high);
    fileConverterAudioQuality.set(FileConverterAudioQuality::high);
}

} // namespace larkspire
