import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The Meetings page: the call activity, whether applications outside the
// call applications and browsers count as calls (only while the activity is
// on), and what the feature reads. Every switch writes its setting at once.
SettingsPageScrollView {
    id: page

    // The media and files settings store.
    required property var mediaSettings

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "settings.meetings.root"

    SettingsCard {
        title: "settings.meetings.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.meetings"
            Layout.fillWidth: true
            title: "settings.meetings.liveActivity.title"
            description: "settings.meetings.liveActivity.desc"
            systemImage: "phone.fill"
            color: "#34C759"
            gradientColors: ["#5FD97E", "#34C759"]
            iconColor: "white"
            badgeSize: 30
            iconSize: 14
            isOn: page.mediaSettings.isMeetingsLiveActivityEnabled
            onEdited: isOn => page.mediaSettings.isMeetingsLiveActivityEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.meetings.otherApps"
            Layout.fillWidth: true
            title: "settings.meetings.otherApps.title"
            description: "settings.meetings.otherApps.desc"
            systemImage: "mic.fill"
            color: "#FF9500"
            gradientColors: ["#FFB340", "#FF9500"]
            iconColor: "white"
            badgeSize: 30
            iconSize: 14
            enabled: page.mediaSettings.isMeetingsLiveActivityEnabled
            opacity: enabled ? 1 : 0.5
            isOn: page.mediaSettings.isMeetingsOtherAppsEnabled
            onEdited: isOn => page.mediaSettings.isMeetingsOtherAppsEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.meetings.card.privacy"
        rowSpacing: 10
        padding: 6

        Text {
            objectName: "settings.meetings.privacy"
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            text: page.text("settings.meetings.privacy.desc")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 12
            color: SettingsTheme.secondaryText
        }
    }
}
