pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.ScreenRecording
import Larkspire.Features.Screenshot

// The Screenshot Hub page: whether screenshots show in the notch, whether the
// screenshot tool's own thumbnail is held back, whether the item hides by
// itself and after how many seconds, and the folder screenshots are saved in.
// Every row writes its setting at once.
SettingsPageScrollView {
    id: page

    // The screen capture settings store.
    required property var settings
    // The folder dialog, which stores the chosen folder in the store.
    required property ScreenCaptureFolderChooser folders
    required property ScreenshotHubPageModel pageModel
    readonly property bool isActivityOn: page.settings.isScreenshotActivityEnabled

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "settings.screenshotHub.root"

    SettingsCard {
        title: "settings.screenshotHub.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.screenshot"
            Layout.fillWidth: true
            title: "settings.screenRecording.screenshotActivity.title"
            description: "settings.screenRecording.screenshotActivity.desc"
            systemImage: "viewfinder"
            color: "gray"
            isOn: page.settings.isScreenshotActivityEnabled
            onEdited: isOn => page.settings.isScreenshotActivityEnabled = isOn
        }
        SettingsRowDivider {
            Layout.fillWidth: true
        }
        SettingsToggleRow {
            objectName: "settings.screenshot.disableSystemThumbnail"
            Layout.fillWidth: true
            title: "settings.screenshotHub.disableThumbnail.title"
            description: "settings.screenshotHub.disableThumbnail.desc"
            systemImage: "rectangle.slash"
            color: "orange"
            enabled: page.isActivityOn
            opacity: page.isActivityOn ? 1 : 0.5
            isOn: page.settings.isScreenshotDisableSystemThumbnailEnabled
            onEdited: isOn => page.settings.isScreenshotDisableSystemThumbnailEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.screenshotHub.card.duration"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.screenshot.autoHideEnabled"
            Layout.fillWidth: true
            title: "settings.screenRecording.autoDismiss.title"
            description: "settings.screenRecording.autoDismiss.desc"
            systemImage: "timer"
            color: "orange"
            enabled: page.isActivityOn
            opacity: page.isActivityOn ? 1 : 0.5
            isOn: page.settings.isScreenshotAutoHideEnabled
            onEdited: isOn => page.settings.isScreenshotAutoHideEnabled = isOn
        }
        SettingsRowDivider {
            Layout.fillWidth: true
        }
        SettingsSliderRow {
            id: durationRow

            readonly property bool isActive: page.isActivityOn && page.settings.isScreenshotAutoHideEnabled

            objectName: "settings.activities.temporary.screenshot.duration"
            Layout.fillWidth: true
            title: "settings.screenshotHub.duration.title"
            description: "settings.screenshotHub.duration.desc"
            from: 1
            to: 5
            step: 1
            fractionLength: 0
            suffix: "s"
            enabled: durationRow.isActive
            opacity: durationRow.isActive ? 1 : 0.5
            value: page.settings.screenshotTemporaryActivityDuration
            onEdited: value => page.settings.screenshotTemporaryActivityDuration = Math.round(value)
        }
    }

    SettingsCard {
        title: "settings.screenshotHub.card.saveLocation"
        rowSpacing: 10
        padding: 6

        SettingsChoiceRow {
            id: saveRow

            readonly property string savePath: page.settings.screenshotSavePath

            objectName: "settings.screenshot.savePath"
            Layout.fillWidth: true
            title: page.text("settings.screenRecording.screenshotsFolder.title")
            description: page.text("settings.screenRecording.screenshotsFolder.desc")
            statusText: saveRow.savePath.length > 0 ? page.folders.shownPath(saveRow.savePath)
                : page.text("settings.screenshotHub.defaultFolderFormat").arg(page.pageModel.defaultFolder)
            chooseButtonTitle: page.text(saveRow.savePath.length > 0 ? "settings.common.change" : "settings.common.choose")
            hasReset: saveRow.savePath.length > 0
            onChosen: page.folders.chooseScreenshotsFolder(
                page.text("settings.screenRecording.screenshotsFolder.title"), page.text("settings.common.select"))
            onReset: page.settings.screenshotSavePath = ""
        }
    }
}
