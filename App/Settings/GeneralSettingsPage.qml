import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The General section's hub: four cards of rows, each opening one of its
// sub-pages through `opened`. The Software Update row carries the red dot
// while an update is offered.
SettingsPageScrollView {
    id: page

    property bool isUpdateAvailable: false

    signal opened(string subPage)

    objectName: "settings.general.root"

    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsNavigationRowView {
            objectName: "settings.general.system"
            Layout.fillWidth: true
            title: "settings.general.system.title"
            description: "settings.general.system.subtitle"
            systemImage: "macbook.gen2"
            color: "gray"
            value: "system"
            position: "single"
            onOpened: value => page.opened(value)
        }
    }
    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsNavigationRowView {
            objectName: "settings.general.notch"
            Layout.fillWidth: true
            title: "settings.section.notch.title"
            description: "settings.section.notch.subtitle"
            systemImage: "rectangle.topthird.inset.filled"
            color: "black"
            stroke: true
            value: "notch"
            position: "first"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.general.language"
            Layout.fillWidth: true
            title: "settings.section.language.title"
            description: "settings.section.language.subtitle"
            systemImage: "globe"
            color: "blue"
            value: "language"
            position: "last"
            onOpened: value => page.opened(value)
        }
    }
    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsNavigationRowView {
            objectName: "settings.general.permissions"
            Layout.fillWidth: true
            title: "settings.section.permissions.title"
            description: "settings.section.permissions.subtitle"
            systemImage: "checkmark.seal.fill"
            color: Qt.rgba(0.2, 0.78, 0.35, 0.9)
            value: "permissions"
            position: "first"
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.general.support"
            Layout.fillWidth: true
            title: "settings.general.support.title"
            description: "settings.general.support.subtitle"
            systemImage: "dollarsign"
            gradientColors: ["#FFCC00", "#FF9500"]
            value: "support"
            position: "last"
            onOpened: value => page.opened(value)
        }
    }
    SettingsCard {
        rowSpacing: 0
        padding: 0
        SettingsNavigationRowView {
            objectName: "settings.general.softwareUpdate"
            Layout.fillWidth: true
            title: "settings.section.softwareUpdate.title"
            description: "settings.section.softwareUpdate.subtitle"
            systemImage: "gear.badge"
            color: "gray"
            value: "softwareUpdate"
            position: "first"
            showBadge: page.isUpdateAvailable
            onOpened: value => page.opened(value)
        }
        SettingsNavigationRowView {
            objectName: "settings.general.about"
            Layout.fillWidth: true
            title: "settings.section.about.title"
            description: "settings.section.about.subtitle"
            systemImage: "info.circle.fill"
            color: "gray"
            value: "about"
            position: "last"
            onOpened: value => page.opened(value)
        }
    }
}
