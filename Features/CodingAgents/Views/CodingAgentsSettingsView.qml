import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The Coding Agents page: the live activity while agents work, finished turns
// kept on show as a short alert (only while the live activity is on), and
// what the feature reads. Every switch writes its setting at once.
SettingsPageScrollView {
    id: page

    // The media and files settings store.
    required property var mediaSettings

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "settings.codingAgents.root"

    SettingsCard {
        title: "settings.codingAgents.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.codingAgents"
            Layout.fillWidth: true
            title: "settings.codingAgents.liveActivity.title"
            description: "settings.codingAgents.liveActivity.desc"
            systemImage: "sparkle"
            color: "#FF9500"
            gradientColors: ["#FFB340", "#FF9500"]
            iconColor: "white"
            badgeSize: 30
            iconSize: 14
            isOn: page.mediaSettings.isCodingAgentsLiveActivityEnabled
            onEdited: isOn => page.mediaSettings.isCodingAgentsLiveActivityEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.codingAgents.finishedAlert"
            Layout.fillWidth: true
            title: "settings.codingAgents.finishedAlert.title"
            description: "settings.codingAgents.finishedAlert.desc"
            systemImage: "checkmark.circle.fill"
            color: "#34C759"
            gradientColors: ["#5FD97E", "#34C759"]
            iconColor: "white"
            badgeSize: 30
            iconSize: 14
            enabled: page.mediaSettings.isCodingAgentsLiveActivityEnabled
            opacity: enabled ? 1 : 0.5
            isOn: page.mediaSettings.isCodingAgentsFinishedAlertEnabled
            onEdited: isOn => page.mediaSettings.isCodingAgentsFinishedAlertEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.codingAgents.card.privacy"
        rowSpacing: 10
        padding: 6

        Text {
            objectName: "settings.codingAgents.privacy"
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            text: page.text("settings.codingAgents.privacy.desc")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 12
            color: SettingsTheme.secondaryText
        }
    }
}
