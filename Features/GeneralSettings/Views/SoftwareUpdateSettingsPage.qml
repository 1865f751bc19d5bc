import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.GeneralSettings

// The program's version with a check for updates now, the last update error
// while there is one, and the two automatic-update switches. Where the system
// updates the program through its packages there is no updater: the page says
// so in place of the switches, and the check stays disabled.
SettingsPageScrollView {
    id: page

    required property SoftwareUpdater updater
    // The program's short version, "1.0.0" when it has none.
    required property string currentVersion

    objectName: "settings.update.root"

    SettingsCard {
        SettingsButtonRow {
            objectName: "settings.update.versionCard"
            Layout.fillWidth: true
            title: "Larkspire"
            description: SettingsText.formatted("Version %1", "Version %1", [page.currentVersion], SettingsText.localeName)
            imageName: "simplifiedLogo"
            iconSize: 30
            iconColor: "white"
            color: "transparent"
            buttonTitle: "settings.update.checkNow"
            isButtonDisabled: !page.updater.canCheckForUpdates
            onTriggered: page.updater.checkForUpdates()
        }
    }
    SettingsCard {
        objectName: "settings.update.errorCard"
        visible: page.updater.hasUpdateError
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SymbolImage {
                symbolName: "exclamationmark.triangle.fill"
                pointSize: 14
                semibold: true
                color: "#FFCC00"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: SettingsText.text("settings.update.error.title", SettingsText.localeName)
                    font.pixelSize: 13
                    color: SettingsTheme.primaryText
                }
                Text {
                    objectName: "settings.update.errorText"
                    Layout.fillWidth: true
                    text: page.updater.lastUpdateError
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: SettingsTheme.secondaryText
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: SettingsText.text("settings.update.error.hint", SettingsText.localeName)
                    font.pixelSize: 11
                    color: SettingsTheme.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    SettingsCard {
        objectName: "settings.update.optionsCard"
        visible: page.updater.isAvailable
        SettingsToggleRow {
            objectName: "settings.update.automaticallyChecks"
            Layout.fillWidth: true
            title: "settings.update.autoCheck.title"
            description: "settings.update.autoCheck.desc"
            systemImage: "bell.badge.fill"
            color: "red"
            isOn: page.updater.automaticallyChecksForUpdates
            onEdited: isOn => page.updater.automaticallyChecksForUpdates = isOn
        }
        SettingsRowDivider { Layout.fillWidth: true }
        SettingsToggleRow {
            objectName: "settings.update.automaticallyDownloads"
            Layout.fillWidth: true
            title: "settings.update.autoDownload.title"
            description: "settings.update.autoDownload.desc"
            systemImage: "arrow.down.circle.dotted"
            color: "blue"
            // Without automatic checks it keeps its value but cannot be changed.
            enabled: page.updater.automaticallyChecksForUpdates
            opacity: enabled ? 1 : 0.5
            isOn: page.updater.automaticallyDownloadsUpdates
            onEdited: isOn => page.updater.automaticallyDownloadsUpdates = isOn
        }
    }
    SettingsCard {
        objectName: "settings.update.unavailableCard"
        visible: !page.updater.isAvailable
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SettingsIconBadge {
                systemImage: "app.badge"
                tint: "gray"
                size: 30
                iconSize: 14
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: SettingsText.text("settings.update.unavailable.title", SettingsText.localeName)
                    font.pixelSize: 13
                    color: SettingsTheme.primaryText
                }
                Text {
                    objectName: "settings.update.unavailableText"
                    Layout.fillWidth: true
                    text: SettingsText.text("settings.update.unavailable.desc", SettingsText.localeName)
                    font.pixelSize: 11
                    color: SettingsTheme.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
