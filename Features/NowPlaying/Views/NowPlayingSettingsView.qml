import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// Every now-playing option: music as a live activity, the floating player,
// the player followed, what paused playback does and how the expanded player
// looks, with a live preview. Each row shows one stored setting and writes
// what it reports back at once.
SettingsPageScrollView {
    id: page

    // The now-playing settings and the application's (the notch's stroke).
    required property var settings
    required property var applicationSettings

    readonly property bool isCloseDelayEnabled: settings.isNowPlayingLiveActivityEnabled
                                                && settings.isNowPlayingPauseHideTimerEnabled

    objectName: "settings.nowPlaying.root"

    SettingsCard {
        title: "settings.nowPlaying.card.playback"
        SettingsToggleRow {
            objectName: "settings.activities.live.nowPlaying"
            Layout.fillWidth: true
            title: "settings.nowPlaying.liveActivity.title"
            description: "settings.nowPlaying.liveActivity.desc"
            systemImage: "music.note"
            color: "red"
            isOn: page.settings.isNowPlayingLiveActivityEnabled
            onEdited: isOn => page.settings.isNowPlayingLiveActivityEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.nowPlaying.floatingPlayer"
            Layout.fillWidth: true
            title: "settings.nowPlaying.floatingPlayer.title"
            description: "settings.nowPlaying.floatingPlayer.desc"
            systemImage: "pip.exit"
            color: "pink"
            isOn: page.settings.isFloatingPlayerEnabled
            onEdited: isOn => page.settings.isFloatingPlayerEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsMenuRow {
            objectName: "settings.activities.live.nowPlaying.sourceFilter"
            Layout.fillWidth: true
            title: "settings.nowPlaying.playbackSource.title"
            description: "settings.nowPlaying.playbackSource.desc"
            options: ["any", "appleMusic", "spotify", "youtubeMusic"]
            optionTitle: option => option === "any" ? "settings.nowPlaying.sourceFilter.all"
                                                    : "settings.nowPlaying.sourceFilter." + option
            selection: page.settings.nowPlayingSourceFilter
            onEdited: option => page.settings.nowPlayingSourceFilter = option
        }
    }

    SettingsCard {
        title: "settings.nowPlaying.card.paused"
        SettingsToggleRow {
            objectName: "settings.activities.live.nowPlaying.withoutCloseTimer"
            Layout.fillWidth: true
            title: "settings.nowPlaying.withoutCloseTimer.title"
            description: "settings.nowPlaying.withoutCloseTimer.desc"
            systemImage: "pause.circle"
            color: "orange"
            isOn: !page.settings.isNowPlayingPauseHideTimerEnabled
            onEdited: isOn => page.settings.isNowPlayingPauseHideTimerEnabled = !isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsSliderRow {
            objectName: "settings.activities.live.nowPlaying.closeDelay"
            Layout.fillWidth: true
            title: "settings.nowPlaying.closeDelay.title"
            description: "settings.nowPlaying.closeDelay.desc"
            from: 1
            to: 5
            step: 1
            fractionLength: 0
            suffix: "s"
            value: page.settings.nowPlayingPauseHideDelay
            enabled: page.isCloseDelayEnabled
            opacity: page.isCloseDelayEnabled ? 1 : 0.5
            // Halves away from zero; the store keeps the value within 1...5.
            onEdited: value => page.settings.nowPlayingPauseHideDelay = Math.sign(value) * Math.round(Math.abs(value))
        }
    }

    SettingsCard {
        title: "settings.nowPlaying.card.playerAppearance"
        NowPlayingAppearancePreview {
            showsFavoriteButton: page.settings.isNowPlayingFavoriteButtonVisible
            showsOutputDeviceButton: page.settings.isNowPlayingOutputDeviceButtonVisible
            progressTintStyle: page.settings.nowPlayingProgressTintStyle
            showsNotchStroke: page.applicationSettings.isShowNotchStrokeEnabled
            notchStrokeOpacity: page.applicationSettings.notchStrokeOpacity
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsMenuRow {
            objectName: "settings.activities.live.nowPlaying.progressTintStyle"
            Layout.fillWidth: true
            title: "settings.nowPlaying.progressBarTint.title"
            description: "settings.nowPlaying.progressBarTint.desc"
            options: ["default", "artwork", "systemAccent"]
            optionTitle: option => option === "artwork" ? "settings.nowPlaying.progressTintStyle.artworkColor"
                : option === "systemAccent" ? "settings.nowPlaying.progressTintStyle.accentColor"
                : "settings.nowPlaying.progressTintStyle.plainWhite"
            selection: page.settings.nowPlayingProgressTintStyle
            onEdited: option => page.settings.nowPlayingProgressTintStyle = option
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.live.nowPlaying.artwork3DEffect"
            Layout.fillWidth: true
            title: "settings.nowPlaying.artwork3D.title"
            description: "settings.nowPlaying.artwork3D.desc"
            iconBadge: false
            isOn: page.settings.isNowPlayingArtwork3DEffectEnabled
            onEdited: isOn => page.settings.isNowPlayingArtwork3DEffectEnabled = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.activities.live.nowPlaying.hideFavorite"
            Layout.fillWidth: true
            title: "settings.nowPlaying.hideFavorite.title"
            description: "settings.nowPlaying.hideFavorite.desc"
            iconBadge: false
            isOn: !page.settings.isNowPlayingFavoriteButtonVisible
            onEdited: isOn => page.settings.isNowPlayingFavoriteButtonVisible = !isOn
        }
        SettingsRowDivider {
            Layout.fillWidth: true
            Layout.leftMargin: 43
        }
        SettingsToggleRow {
            objectName: "settings.activities.live.nowPlaying.hideOutputDevice"
            Layout.fillWidth: true
            title: "settings.nowPlaying.hideOutputDevice.title"
            description: "settings.nowPlaying.hideOutputDevice.desc"
            iconBadge: false
            isOn: !page.settings.isNowPlayingOutputDeviceButtonVisible
            onEdited: isOn => page.settings.isNowPlayingOutputDeviceButtonVisible = !isOn
        }
    }
}
