import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Notifications

// The page of captured banners: capture on or off, whether the desktop's own
// banners are moved out of sight, and how long a captured banner stays.
NotificationSourceSettingsPage {
    id: page

    // The notifications settings store.
    required property var settings

    objectName: "settings.notifications.system.root"
    isSourceEnabled: settings.isSystemNotificationsEnabled
    duration: settings.systemNotificationDuration
    durationKey: "settings.notifications.system.duration"
    durationIdentifier: "settings.notifications.system.duration"
    onDurationEdited: seconds => page.settings.systemNotificationDuration = seconds

    activityRows: [
        SettingsToggleRow {
            objectName: "settings.notifications.system.toggle"
            Layout.fillWidth: true
            title: "settings.notifications.system.enabled"
            description: "settings.notifications.system.enabled.description"
            systemImage: "bell.badge.fill"
            color: "red"
            isOn: page.settings.isSystemNotificationsEnabled
            onEdited: isOn => {
                page.settings.isSystemNotificationsPermissionPending = false
                page.settings.isSystemNotificationsEnabled = isOn
            }
        },
        SettingsRowDivider { },
        SettingsToggleRow {
            objectName: "settings.notifications.system.hideNative"
            Layout.fillWidth: true
            title: "settings.notifications.system.hideNative.title"
            description: "settings.notifications.system.hideNative.desc"
            systemImage: "eye.slash.fill"
            color: "gray"
            isOn: page.settings.isSystemNotificationsHideNativeEnabled
            onEdited: isOn => page.settings.isSystemNotificationsHideNativeEnabled = isOn
        }
    ]
}
