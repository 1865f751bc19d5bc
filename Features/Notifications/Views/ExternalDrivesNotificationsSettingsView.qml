import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Notifications

// The drives page: drive notices on or off, whether disk images count and
// whether ejections show, and how long a drive notice stays. The second and
// third switches work while the first is off.
NotificationSourceSettingsPage {
    id: page

    // The notifications settings store.
    required property var settings

    objectName: "settings.notifications.externalDrives.root"
    isSourceEnabled: settings.isExternalDrivesNotificationsEnabled
    duration: settings.externalDrivesNotificationDuration
    durationKey: "settings.notifications.externalDrives.duration"
    durationIdentifier: "settings.notifications.externalDrives.duration"
    onDurationEdited: seconds => page.settings.externalDrivesNotificationDuration = seconds

    activityRows: [
        SettingsToggleRow {
            objectName: "settings.notifications.externalDrives.toggle"
            Layout.fillWidth: true
            title: "settings.notifications.externalDrives.enabled"
            description: "settings.notifications.externalDrives.enabled.description"
            systemImage: "externaldrive.fill"
            color: "gray"
            isOn: page.settings.isExternalDrivesNotificationsEnabled
            onEdited: isOn => page.settings.isExternalDrivesNotificationsEnabled = isOn
        },
        SettingsRowDivider { },
        SettingsToggleRow {
            objectName: "settings.notifications.externalDrives.includeDiskImages"
            Layout.fillWidth: true
            title: "settings.notifications.externalDrives.includeDiskImages.title"
            description: "settings.notifications.externalDrives.includeDiskImages.desc"
            systemImage: "opticaldiscdrive.fill"
            color: "gray"
            isOn: page.settings.isExternalDrivesIncludeDiskImagesEnabled
            onEdited: isOn => page.settings.isExternalDrivesIncludeDiskImagesEnabled = isOn
        },
        SettingsRowDivider { },
        SettingsToggleRow {
            objectName: "settings.notifications.externalDrives.showEjected"
            Layout.fillWidth: true
            title: "settings.notifications.externalDrives.showEjected.title"
            description: "settings.notifications.externalDrives.showEjected.desc"
            systemImage: "eject.circle.fill"
            color: "blue"
            isOn: page.settings.isExternalDrivesShowEjectedEnabled
            onEdited: isOn => page.settings.isExternalDrivesShowEjectedEnabled = isOn
        }
    ]
}
