import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Notifications

// The Messages page: the Messages app's notices on or off and how long they
// stay. Where its data is not on this computer it says so under the switch;
// the switch still stores.
NotificationSourceSettingsPage {
    id: page

    // The notifications settings store.
    required property var settings
    // Whether the sources' data is on this computer (NotificationSourceDatabases).
    required property var databases

    objectName: "settings.notifications.messages.root"
    isSourceEnabled: settings.isMessagesNotificationsEnabled
    duration: settings.messagesNotificationDuration
    durationKey: "settings.notifications.messages.duration"
    durationIdentifier: "settings.notifications.messages.duration"
    onDurationEdited: seconds => page.settings.messagesNotificationDuration = seconds

    activityRows: [
        SettingsToggleRow {
            objectName: "settings.notifications.messages.toggle"
            Layout.fillWidth: true
            title: "settings.notifications.messages.enabled"
            description: page.databases.isMessagesFound ? "settings.notifications.messages.enabled.description"
                : "settings.notifications.messages.unavailable"
            imageName: "messages"
            color: "transparent"
            iconSize: 34
            isOn: page.settings.isMessagesNotificationsEnabled
            onEdited: isOn => {
                page.settings.isMessagesNotificationsPermissionPending = false
                page.settings.isMessagesNotificationsEnabled = isOn
            }
        }
    ]
}
