pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings
import Larkspire.Features.ScreenRecording

// The Screen Capture page: the recording activity and the way to the
// screenshot sub-page, the folder where recordings are saved, and the
// recording activity's style and outline. Every control writes its setting at once.
SettingsPageScrollView {
    id: page

    required property ScreenRecordingSettingsStore settings
    required property ScreenCaptureFolderChooser folders
    required property ScreenRecordingViewModel recording
    // The application settings as the settings window shows them: the notch's outline.
    required property NotchSettingsModel appearanceSettings

    readonly property string savePath: settings.screenRecordingSavePath
    readonly property color previewStrokeColor: !appearanceSettings.isShowNotchStrokeEnabled ? "transparent"
        : appearanceSettings.isDefaultActivityStrokeEnabled || settings.isScreenRecordingDefaultStrokeEnabled
        ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(1, 0.231, 0.188, 0.3)

    signal opened(string subPage)

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function shownSavePath() {
        return savePath.length > 0 ? folders.shownPath(savePath)
            : text("settings.screenRecording.desktopFormat").arg(folders.desktopPath)
    }

    objectName: "settings.screenRecording.root"

    SettingsCard {
        title: "settings.screenRecording.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.screenRecording"
            Layout.fillWidth: true
            title: "settings.screenRecording.recordingActivity.title"
            description: "settings.screenRecording.recordingActivity.desc"
            systemImage: "record.circle.fill"
            color: "#FF3B30"
            gradientColors: ["#FF3B30", "#D70015"]
            isOn: page.settings.isScreenRecordingLiveActivityEnabled
            onEdited: isOn => page.settings.isScreenRecordingLiveActivityEnabled = isOn
        }
        Text {
            objectName: "settings.screenRecording.unavailable"
            Layout.fillWidth: true
            Layout.leftMargin: 43
            visible: page.settings.isScreenRecordingLiveActivityEnabled && !page.recording.isDetectionAvailable
            text: page.text("settings.screenRecording.recordingActivity.unavailable")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: SettingsTheme.secondaryText
            font.pixelSize: 11
        }
        SettingsRowDivider { }
        SettingsNavigationRowView {
            objectName: "settings.screenRecording.screenshotHub"
            Layout.fillWidth: true
            title: "settings.screenshotHub.title"
            description: "settings.screenshotHub.subtitle"
            systemImage: "viewfinder.circle"
            color: "#8E8E93"
            gradientColors: ["#8E8E93", "#636366"]
            position: "last"
            value: "screenshotHub"
            onOpened: value => page.opened(value)
        }
    }

    SettingsCard {
        title: "settings.screenRecording.card.saveLocation"
        rowSpacing: 10
        padding: 6

        SettingsChoiceRow {
            objectName: "settings.screenRecording.savePath"
            Layout.fillWidth: true
            title: page.text("settings.screenRecording.recordingsFolder.title")
            description: page.text("settings.screenRecording.recordingsFolder.desc")
            statusText: page.shownSavePath()
            statusColor: SettingsTheme.secondaryText
            chooseButtonTitle: page.text(page.savePath.length > 0 ? "settings.common.change" : "settings.common.choose")
            hasReset: page.savePath.length > 0
            onChosen: page.folders.chooseRecordingsFolder(page.text("settings.screenRecording.recordingsFolder.title"),
                page.text("settings.common.select"))
            onReset: page.settings.screenRecordingSavePath = ""
        }
    }

    SettingsCard {
        title: "settings.screenRecording.card.appearance"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            objectName: "settings.activities.live.screenRecording.style"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            headerTitle: page.text("settings.screenRecording.style.headerTitle")
            headerDescription: page.text("settings.screenRecording.style.headerDesc")
            options: ["compact", "detailed"]
            itemHeight: 72
            lightBackgroundImage: Qt.resolvedUrl("Images/backgroundLight.svg")
            darkBackgroundImage: Qt.resolvedUrl("Images/backgroundDark.svg")
            selection: page.settings.screenRecordingStyle
            title: option => page.text("settings.screenRecording.appearanceStyle." + option)
            cardFace: ScreenRecordingStylePreview {
                strokeColor: page.previewStrokeColor
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.screenRecording.card.appearance")
            onSelected: option => {
                page.settings.screenRecordingStyle = option
                selection = Qt.binding(() => page.settings.screenRecordingStyle)
            }
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsStrokeToggleRow {
            objectName: "settings.activities.live.screenRecording.defaultStroke"
            Layout.fillWidth: true
            title: "settings.notch.defaultStrokeColor.title"
            description: "settings.notch.defaultStrokeColor.desc"
            enabled: page.settings.isScreenRecordingLiveActivityEnabled
            opacity: enabled ? 1.0 : 0.5
            isOn: page.settings.isScreenRecordingDefaultStrokeEnabled
            onEdited: isOn => page.settings.isScreenRecordingDefaultStrokeEnabled = isOn
        }
    }
}
