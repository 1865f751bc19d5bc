import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The Downloads page: the download activity on or off, and whether its
// progress shows as a percentage or a ring. Each row writes its setting at once.
SettingsPageScrollView {
    id: page

    // The media and files settings.
    required property var settings

    objectName: "settings.downloads.root"

    SettingsCard {
        title: "settings.downloads.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.downloads"
            Layout.fillWidth: true
            title: "settings.downloads.liveActivity.title"
            description: "settings.downloads.liveActivity.desc"
            systemImage: "arrow.down.circle.fill"
            color: "#007AFF"
            isOn: page.settings.isDownloadsLiveActivityEnabled
            onEdited: isOn => page.settings.isDownloadsLiveActivityEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.downloads.card.appearance"
        rowSpacing: 10
        padding: 6

        SettingsMenuRow {
            objectName: "settings.activities.live.downloads.progressIndicator"
            Layout.fillWidth: true
            title: "settings.downloads.progressIndicator.title"
            description: "settings.downloads.progressIndicator.desc"
            options: ["percent", "circle"]
            optionTitle: option => option === "circle" ? "settings.downloads.progressIndicatorStyle.circle"
                : "settings.downloads.progressIndicatorStyle.percent"
            selection: page.settings.downloadsProgressIndicatorStyle
            onEdited: option => page.settings.downloadsProgressIndicatorStyle = option
        }
    }
}
