pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The Notifications section: the four source pages, then how long Smart
// suggestions of each category stay in the notch (all alerts, then one menu
// per category, whose "same as all" follows the first). Choices are stored at
// once.
SettingsPageScrollView {
    id: page

    // The notifications settings store.
    required property var settings

    readonly property var categories: ["battery", "clipboard", "shelf", "timers", "calendar", "information"]

    signal opened(string subPage)

    // A category's own time-out and its setting, by the category's raw value.
    function categoryTimeout(category) {
        switch (category) {
        case "battery": return settings.alertTimeoutBattery
        case "clipboard": return settings.alertTimeoutClipboard
        case "shelf": return settings.alertTimeoutShelf
        case "timers": return settings.alertTimeoutTimers
        case "calendar": return settings.alertTimeoutCalendar
        default: return settings.alertTimeoutInformation
        }
    }
    function setCategoryTimeout(category, seconds) {
        switch (category) {
        case "battery": settings.alertTimeoutBattery = seconds; break
        case "clipboard": settings.alertTimeoutClipboard = seconds; break
        case "shelf": settings.alertTimeoutShelf = seconds; break
        case "timers": settings.alertTimeoutTimers = seconds; break
        case "calendar": settings.alertTimeoutCalendar = seconds; break
        default: settings.alertTimeoutInformation = seconds
        }
    }
    function timeoutTitle(seconds) {
        return SettingsText.text(settings.alertTimeoutTitle(seconds), SettingsText.localeName)
    }

    objectName: "settings.notifications.root"

    SettingsCard {
        rowSpacing: 0
        padding: 0

        SettingsNavigationRowView {
            objectName: "settings.notifications.system"
            Layout.fillWidth: true
            title: "settings.notifications.system.title"
            description: "settings.notifications.system.subtitle"
            systemImage: "bell.badge.fill"
            color: "red"
            value: "systemNotifications"
            position: "first"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.notifications.appleMail"
            Layout.fillWidth: true
            title: "settings.notifications.appleMail.title"
            description: "settings.notifications.appleMail.subtitle"
            imageName: "appleMail"
            color: "transparent"
            iconSize: 34
            value: "appleMail"
            position: "middle"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.notifications.messages"
            Layout.fillWidth: true
            title: "settings.notifications.messages.title"
            description: "settings.notifications.messages.subtitle"
            imageName: "messages"
            color: "transparent"
            iconSize: 34
            value: "messages"
            position: "middle"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.notifications.externalDrives"
            Layout.fillWidth: true
            title: "settings.notifications.externalDrives.title"
            description: "settings.notifications.externalDrives.subtitle"
            systemImage: "externaldrive.fill"
            color: "gray"
            value: "externalDrives"
            position: "last"
            onOpened: value => page.opened(value)
        }
    }

    SettingsCard {
        rowSpacing: 10
        padding: 6

        SettingsMenuRow {
            objectName: "settings.alerts.timeout.all"
            Layout.fillWidth: true
            title: "settings.alerts.timeout.title"
            description: "settings.alerts.timeout.subtitle"
            options: page.settings.allAlertsOptions
            optionTitle: option => page.timeoutTitle(option)
            selection: page.settings.alertTimeoutAll
            onEdited: option => page.settings.alertTimeoutAll = option
        }
        Repeater {
            model: page.categories

            delegate: ColumnLayout {
                id: categoryRow

                required property string modelData

                Layout.fillWidth: true
                spacing: 10

                SettingsRowDivider { leadingInset: 0 }
                SettingsMenuRow {
                    objectName: "settings.alerts.timeout." + categoryRow.modelData
                    Layout.fillWidth: true
                    title: "settings.alerts.category." + categoryRow.modelData
                    description: "settings.alerts.category." + categoryRow.modelData + ".subtitle"
                    options: page.settings.categoryOptions
                    optionTitle: option => page.timeoutTitle(option)
                    selection: page.categoryTimeout(categoryRow.modelData)
                    onEdited: option => page.setCategoryTimeout(categoryRow.modelData, option)
                }
            }
        }
    }
}
