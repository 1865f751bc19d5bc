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
#include "Core/Settings/StoredDefault.h"
#include "Core/Settings/TimerSound.h"

namespace larkspire {

class MediaAndFilesSettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    explicit MediaAndFilesSettingsStore(UserDefaults& defaults);

    // Each reset restores its settings from the defaults table through their
    // setters; resetDragAndDrop() also resets the tray and the converter.
    void resetNowPlaying();
    void resetDragAndDrop();
    void resetFileTray();
    void resetFileConverter();

    StoredDefault<bool> isNowPlayingLiveActivityEnabled {*this, QStringLiteral("settings.live.nowPlaying"), true};
    StoredDefault<bool> isFloatingPlayerEnabled {*this, QStringLiteral("settings.nowPlaying.floatingPlayer"), false};
    StoredDefault<bool> isNowPlayingFavoriteButtonVisible {
        *this, QStringLiteral("settings.nowPlaying.favoriteButtonVisible"), true};
    StoredDefault<bool> isNowPlayingOutputDeviceButtonVisible {
        *this, QStringLiteral("settings.nowPlaying.outputDeviceButtonVisible"), true};
    StoredDefault<bool> isNowPlayingArtwork3DEffectEnabled {
        *this, QStringLiteral("settings.nowPlaying.artwork3DEffectEnabled"), true};
    StoredDefault<NowPlayingProgressTintStyle> nowPlayingProgressTintStyle {
        *this, QStringLiteral("settings.nowPlaying.progressTintStyle"), NowPlayingProgressTintStyle::defaultTint};
    StoredDefault<bool> isNowPlayingPauseHideTimerEnabled {
        *this, QStringLiteral("settings.nowPlaying.pauseHideTimerEnabled"), true};
    StoredDefault<qint64> nowPlayingPauseHideDelay {
        *this, QStringLiteral("settings.nowPlaying.pauseHideDelay"), 5, &clampTemporaryActivityDuration};
    StoredDefault<NowPlayingSourceFilter> nowPlayingSourceFilter {
        *this, QStringLiteral("settings.nowPlaying.sourceFilter"), NowPlayingSourceFilter::any};
    StoredDefault<bool> isDownloadsLiveActivityEnabled {*this, QStringLiteral("settings.live.downloads"), true};
    StoredDefault<DownloadProgressIndicatorStyle> downloadsProgressIndicatorStyle {*this,
        QStringLiteral("settings.live.downloads.progressIndicatorStyle"), DownloadProgressIndicatorStyle::percent};
    StoredDefault<bool> isDragAndDropLiveActivityEnabled {*this, QStringLiteral("settings.live.dragAndDrop"), true};
    StoredDefault<bool> isBasketEnabled {*this, QStringLiteral("settings.drop.basket.enabled"), true};
    StoredDefault<bool> isAirDropLiveActivityEnabled {*this, QStringLiteral("settings.live.airDrop"), true};
    StoredDefault<bool> isTrayLiveActivityEnabled {*this, QStringLiteral("settings.live.tray"), true};
    StoredDefault<bool> isFileConverterLiveActivityEnabled {*this, QStringLiteral("settings.live.fileConverter"), true};
    StoredDefault<FileConverterOutputLocation> fileConverterOutputLocation {
        *this, QStringLiteral("settings.fileConverter.outputLocation"), FileConverterOutputLocation::sameFolder};
    StoredDefault<FileConverterExistingFileBehavior> fileConverterExistingFileBehavior {*this,
        QStringLiteral("settings.fileConverter.existingFileBehavior"),
        FileConverterExistingFileBehavior::createUniqueName};
    StoredDefault<QString> fileConverterFilenameSuffix {
        *this, QStringLiteral("settings.fileConverter.filenameSuffix"), QStringLiteral("-converted")};
    StoredDefault<double> fileConverterImageQuality {
        *this, QStringLiteral("settings.fileConverter.imageQuality"), 0.92, clampedTo(0.1, 1.0)};
    StoredDefault<FileConverterVideoQuality> fileConverterVideoQuality {
        *this, QStringLiteral("settings.fileConverter.videoQuality"), FileConverterVideoQuality::high};
    StoredDefault<FileConverterAudioQuality> fileConverterAudioQuality {
        *this, QStringLiteral("settings.fileConverter.audioQuality"), FileConverterAudioQuality::high};
    StoredDefault<FileTrayScrollDirection> fileTrayScrollDirection {
        *this, QStringLiteral("settings.live.tray.scrollDirection"), FileTrayScrollDirection::horizontal};
    StoredDefault<bool> isFileTrayRemoveButtonHidden {
        *this, QStringLiteral("settings.live.tray.removeButtonHidden"), false};
    StoredDefault<DragAndDropActivityMode> dragAndDropActivityMode {
        *this, QStringLiteral("settings.live.dragAndDrop.mode"), DragAndDropActivityMode::combined};
    StoredDefault<bool> isTimerLiveActivityEnabled {*this, QStringLiteral("settings.live.timer"), true};
    StoredDefault<bool> isCodingAgentsLiveActivityEnabled {*this, QStringLiteral("settings.live.codingAgents"), true};
    StoredDefault<bool> isCodingAgentsFinishedAlertEnabled {
        *this, QStringLiteral("settings.codingAgents.finishedAlert"), true};
    StoredDefault<bool> isMeetingsLiveActivityEnabled {*this, QStringLiteral("settings.live.meetings"), true};
    StoredDefault<bool> isMeetingsOtherAppsEnabled {*this, QStringLiteral("settings.meetings.otherApps"), false};
    StoredDefault<bool> isTimerSoundEnabled {*this, QStringLiteral("settings.timer.soundEnabled"), true};
    StoredDefault<TimerSound> timerSound {*this, QStringLiteral("settings.timer.sound"), TimerSound::radar};

private:
    static void migrateLegacyKeys(UserDefaults& defaults);
};

} // namespace larkspire
