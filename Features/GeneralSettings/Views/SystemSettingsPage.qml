import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// How the program is present in the session: started at login (an XDG
// autostart entry) and its tray icon. A login item that could not be put in
// place, or a hidden tray icon, shows its warning in place.
SettingsPageScrollView {
    id: page

    required property ApplicationSettingsStore settings
    required property SystemPageModel model

    objectName: "settings.system.root"

    SettingsCard {
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            SettingsToggleRow {
                objectName: "settings.general.launchAtLogin"
                Layout.fillWidth: true
                title: "settings.system.launchAtLogin.title"
                description: "settings.system.launchAtLogin.desc"
                systemImage: "power"
                color: "red"
                isOn: page.settings.isLaunchAtLoginEnabled
                onEdited: isOn => page.settings.isLaunchAtLoginEnabled = isOn
            }
            SystemWarningRow {
                objectName: "settings.system.launchAtLogin.warning"
                Layout.fillWidth: true
                visible: page.model.isLaunchAtLoginApprovalNeeded
                text: SettingsText.text("settings.system.launchAtLogin.needsApproval", SettingsText.localeName)
            }
        }
        SettingsRowDivider { Layout.fillWidth: true }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            SettingsToggleRow {
                objectName: "settings.general.menuBarIcon"
                Layout.fillWidth: true
                title: "settings.system.menuBarIcon.title"
                description: "settings.system.menuBarIcon.desc"
                systemImage: "menubar.rectangle"
                color: "blue"
                isOn: page.settings.isMenuBarIconVisible
                onEdited: isOn => page.settings.isMenuBarIconVisible = isOn
            }
            SystemWarningRow {
                objectName: "settings.system.menuBarIcon.warning"
                Layout.fillWidth: true
                visible: !page.settings.isMenuBarIconVisible
                text: SettingsText.text("settings.system.menuBarIcon.warning", SettingsText.localeName)
            }
        }
    }
}
