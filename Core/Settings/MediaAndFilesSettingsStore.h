/*
 * Each setting declaration below expands to a stored member, a QML property with its reader and
 * writer, and a subscription that emits the property's change signal. Values therefore take one
 * path whether C++ or QML assigns them: through the member's set(), then out to subscribers and
 * QML. The resets use that same path, while the migration works on the raw user defaults instead,
 * because it is handed to the base class before the members exist.
 */
#pragma once

// The settings of the now-playing activity and floating player, downloads,
// drag and drop with the drop basket, AirDrop and the file tray, the file
// converter, timers and their sound, coding agents and meetings. Main thread
// only.
//
// Two legacy keys are taken over once, before the defaults table is
// registered, and never written or removed: "settings.nowPlaying.artworkTintEnabled"
// gives the progress tint, "settings.live.fileTransfers" the downloads switch.

#include "Core/Settings/DownloadProgressIndicatorStyle.h"
#include "Core/Settings/DragAndDropActivityMode.h"
#include "Core/Settings/FileConverterAudioQuality.h"
#include "Core/Settings/FileConverterExistingFileBehavior.h"
#include "Core/Settings/FileConverterOutputLocation.h"
#include "Core/Settings/FileConverterVideoQuality.h"
#include "Core/Settings/FileTrayScrollDirection.h"
#include "Core/Settings/NowPlayingProgressTintStyle.h"
#include "Core/Settings/NowPlayingSourceFilter.h"
#include "Core/Settings/SettingProperties.h"
#include "Core/Settings/TimerSound.h"

namespace larkspire {

// Q_OBJECT is required, since the setting macros declare properties and signals. The settings and
// their subscriptions refer back to this object, so it has to stay at one address for as long as
// they live.
class MediaAndFilesSettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    // Passes the user defaults and the migration to the base class. The settings are then
    // initialised in the order they are declared below, each followed by its own change
    // subscription.
    explicit MediaAndFilesSettingsStore(UserDefaults& defaults);

    // Each reset restores its settings from the defaults table through their
    // setters; resetDragAndDrop() also resets the tray and the converter.
    void resetNowPlaying();
    // Covers fourteen settings: the drag-and-drop switch, the AirDrop switch and the mode, then
    // four of the tray and seven of the converter. Calling the two narrower resets afterwards adds
    // nothing.
    void resetDragAndDrop();
    // Includes the drop basket switch along with the tray's own settings, but leaves the
    // drag-and-drop switch and mode as they are.
    void resetFileTray();
    // Returns the converter's switch, output folder choice, name clash behaviour, filename suffix
    // and three quality settings to their defaults.
    void resetFileConverter();

    // The key strings are the storage format: a renamed key no longer finds the value saved under
    // the old one. Enumerations are saved as raw strings, so their case names in RawValueCases
    // matter just as much. Some declarations add a sanitiser after the fallback; with the image
    // quality's range, 1.5 becomes 1.0 and 0.05 becomes 0.1. The downloads, timer, coding agent
    // and meeting settings belong to none of the resets above.
    LARKSPIRE_STORED_SETTING(bool, isNowPlayingLiveActivityEnabled, QStringLiteral("settings.live.nowPlaying"), true)
    LARKSPIRE_STORED_SETTING(bool, isFloatingPlayerEnabled, QStringLiteral("settings.nowPlaying.floatingPlayer"), false)
    LARKSPIRE_STORED_SETTING(
        bool, isNowPlayingFavoriteButtonVisible, QStringLiteral("settings.nowPlaying.favoriteButtonVisible"), true)
    LARKSPIRE_STORED_SETTING(bool, isNowPlayingOutputDeviceButtonVisible,
        QStringLiteral("settings.nowPlaying.outputDeviceButtonVisible"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isNowPlayingArtwork3DEffectEnabled, QStringLiteral("settings.nowPlaying.artwork3DEffectEnabled"), true)
    LARKSPIRE_STORED_ENUM_SETTING(NowPlayingProgressTintStyle, nowPlayingProgressTintStyle,
        QStringLiteral("settings.nowPlaying.progressTintStyle"), NowPlayingProgressTintStyle::defaultTint)
    LARKSPIRE_STORED_SETTING(
        bool, isNowPlayingPauseHideTimerEnabled, QStringLiteral("settings.nowPlaying.pauseHideTimerEnabled"), true)
    LARKSPIRE_STORED_SETTING(qint64, nowPlayingPauseHideDelay, QStringLiteral("settings.nowPlaying.pauseHideDelay"), 5,
        &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_ENUM_SETTING(NowPlayingSourceFilter, nowPlayingSourceFilter,
        QStringLiteral("settings.nowPlaying.sourceFilter"), NowPlayingSourceFilter::any)
    LARKSPIRE_STORED_SETTING(bool, isDownloadsLiveActivityEnabled, QStringLiteral("settings.live.downloads"), true)
    LARKSPIRE_STORED_ENUM_SETTING(DownloadProgressIndicatorStyle, downloadsProgressIndicatorStyle,
        QStringLiteral("settings.live.downloads.progressIndicatorStyle"), DownloadProgressIndicatorStyle::percent)
    LARKSPIRE_STORED_SETTING(bool, isDragAndDropLiveActivityEnabled, QStringLiteral("settings.live.dragAndDrop"), true)
    LARKSPIRE_STORED_SETTING(bool, isBasketEnabled, QStringLiteral("settings.drop.basket.enabled"), true)
    LARKSPIRE_STORED_SETTING(bool, isAirDropLiveActivityEnabled, QStringLiteral("settings.live.airDrop"), true)
    LARKSPIRE_STORED_SETTING(bool, isTrayLiveActivityEnabled, QStringLiteral("settings.live.tray"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isFileConverterLiveActivityEnabled, QStringLiteral("settings.live.fileConverter"), true)
    LARKSPIRE_STORED_ENUM_SETTING(FileConverterOutputLocation, fileConverterOutputLocation,
        QStringLiteral("settings.fileConverter.outputLocation"), FileConverterOutputLocation::sameFolder)
    LARKSPIRE_STORED_ENUM_SETTING(FileConverterExistingFileBehavior, fileConverterExistingFileBehavior,
        QStringLiteral("settings.fileConverter.existingFileBehavior"),
        FileConverterExistingFileBehavior::createUniqueName)
    LARKSPIRE_STORED_SETTING(QString, fileConverterFilenameSuffix,
        QStringLiteral("settings.fileConverter.filenameSuffix"), QStringLiteral("-converted"))
    LARKSPIRE_STORED_SETTING(double, fileConverterImageQuality, QStringLiteral("settings.fileConverter.imageQuality"),
        0.92, clampedTo(0.1, 1.0))
    LARKSPIRE_STORED_ENUM_SETTING(FileConverterVideoQuality, fileConverterVideoQuality,
        QStringLiteral("settings.fileConverter.videoQuality"), FileConverterVideoQuality::high)
    LARKSPIRE_STORED_ENUM_SETTING(FileConverterAudioQuality, fileConverterAudioQuality,
        QStringLiteral("settings.fileConverter.audioQuality"), FileConverterAudioQuality::high)
    LARKSPIRE_STORED_ENUM_SETTING(FileTrayScrollDirection, fileTrayScrollDirection,
        QStringLiteral("settings.live.tray.scrollDirection"), FileTrayScrollDirection::horizontal)
    LARKSPIRE_STORED_SETTING(
        bool, isFileTrayRemoveButtonHidden, QStringLiteral("settings.live.tray.removeButtonHidden"), false)
    LARKSPIRE_STORED_ENUM_SETTING(DragAndDropActivityMode, dragAndDropActivityMode,
        QStringLiteral("settings.live.dragAndDrop.mode"), DragAndDropActivityMode::combined)
    LARKSPIRE_STORED_SETTING(bool, isTimerLiveActivityEnabled, QStringLiteral("settings.live.timer"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isCodingAgentsLiveActivityEnabled, QStringLiteral("settings.live.codingAgents"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isCodingAgentsFinishedAlertEnabled, QStringLiteral("settings.codingAgents.finishedAlert"), true)
    LARKSPIRE_STORED_SETTING(bool, isMeetingsLiveActivityEnabled, QStringLiteral("settings.live.meetings"), true)
    LARKSPIRE_STORED_SETTING(bool, isMeetingsOtherAppsEnabled, QStringLiteral("settings.meetings.otherApps"), false)
    LARKSPIRE_STORED_SETTING(bool, isTimerSoundEnabled, QStringLiteral("settings.timer.soundEnabled"), true)
    LARKSPIRE_STORED_ENUM_SETTING(TimerSound, timerSound, QStringLiteral("settings.timer.sound"), TimerSound::radar)

private:
    // Static, because the constructor passes its address to the base class while the settings are
    // still unbuilt; it may use only the user defaults it is given, not the members above.
    static void migrateLegacyKeys(UserDefaults& defaults);
};

} // namespace larkspire
