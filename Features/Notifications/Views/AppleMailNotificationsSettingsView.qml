import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Notifications

// The Mail page: Mail's notices on or off and how long they stay. Where Mail's
// data is not on this computer it says so under the switch; the switch still
// stores.
NotificationSourceSettingsPage {
    id: page

    // The notifications settings store.
    required property var settings
    // Whether the sources' data is on this computer (NotificationSourceDatabases).
    required property var databases

    objectName: "settings.notifications.appleMail.root"
    isSourceEnabled: settings.isAppleMailNotificationsEnabled
    duration: settings.appleMailNotificationDuration
    durationKey: "settings.notifications.appleMail.duration"
    durationIdentifier: "settings.notifications.appleMail.duration"
    onDurationEdited: seconds => page.settings.appleMailNotificationDuration = seconds

    activityRows: [
        SettingsToggleRow {
            objectName: "settings.notifications.appleMail.toggle"
            Layout.fillWidth: true
            title: "settings.notifications.appleMail.enabled"
            description: page.databases.isMailFound ? "settings.notifications.appleMail.enabled.description"
                : "settings.notifications.appleMail.unavailable"
            imageName: "appleMail"
            color: "transparent"
            iconSize: 34
            isOn: page.settings.isAppleMailNotificationsEnabled
            onEdited: isOn => {
                page.settings.isAppleMailNotificationsPermissionPending = false
                page.settings.isAppleMailNotificationsEnabled = isOn
            }
        }
    ]
}
