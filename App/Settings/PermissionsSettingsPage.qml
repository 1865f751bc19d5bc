pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.SettingsWindow

// The permissions the features depend on, one row each in the controller's
// order: badge, title with its state, what it is for and what the system
// answered, and the one action that can change it. A permission this system
// does not have reads "Not applicable" in grey and offers no button. The
// states are read again each time the page is shown.
SettingsPageScrollView {
    id: page

    required property SettingsPermissionController controller

    objectName: "settings.permissions.root"
    Component.onCompleted: page.controller.refresh()

    SettingsCard {
        rowSpacing: 10
        padding: 6

        Repeater {
            model: page.controller.permissionItems

            delegate: ColumnLayout {
                id: entry

                required property var modelData
                required property int index

                readonly property string state: modelData.state

                Layout.fillWidth: true
                spacing: 10

                RowLayout {
                    objectName: entry.modelData.accessibilityIdentifier
                    Layout.fillWidth: true
                    spacing: 12

                    SettingsIconBadge {
                        systemImage: entry.modelData.imageName.length > 0 ? "" : entry.modelData.systemImage
                        imageName: entry.modelData.imageName
                        tint: entry.modelData.tint
                        size: 30
                        iconSize: 14
                        cornerRadius: 9
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        RowLayout {
                            spacing: 8
                            Text {
                                objectName: "permissionTitle"
                                text: SettingsText.formatted(entry.modelData.titleKey, entry.modelData.fallbackTitle,
                                    [], SettingsText.localeName)
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: SettingsTheme.primaryText
                            }
                            RowLayout {
                                id: status
                                objectName: "permissionStatus." + entry.state
                                spacing: 5
                                readonly property color tone: entry.state === "granted" ? "#34C759"
                                    : (entry.state === "missing" ? "#FF9500" : SettingsTheme.secondaryText)
                                SymbolImage {
                                    symbolName: entry.state === "granted" ? "checkmark.circle.fill"
                                        : (entry.state === "missing" ? "exclamationmark.triangle.fill" : "minus.circle.fill")
                                    pointSize: 11
                                    semibold: true
                                    color: status.tone
                                }
                                Text {
                                    objectName: "permissionStatusText"
                                    text: entry.state === "granted"
                                        ? SettingsText.formatted("settings.permissions.status.granted", "Granted", [], SettingsText.localeName)
                                        : (entry.state === "missing"
                                            ? SettingsText.formatted("settings.permissions.status.needsAccess", "Needs access", [], SettingsText.localeName)
                                            : SettingsText.formatted("settings.permissions.status.notApplicable", "Not applicable", [], SettingsText.localeName))
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                    color: status.tone
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: SettingsText.formatted(entry.modelData.descriptionKey,
                                entry.modelData.fallbackDescription, [], SettingsText.localeName)
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            color: SettingsTheme.secondaryText
                        }
                        Text {
                            objectName: "permissionNote"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: SettingsText.formatted(entry.modelData.noteKey, entry.modelData.fallbackNote, [],
                                SettingsText.localeName)
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            font.italic: true
                            color: SettingsTheme.secondaryText
                        }
                    }
                    Button {
                        objectName: entry.modelData.accessibilityIdentifier + ".action"
                        visible: entry.modelData.actionTitleKey.length > 0
                        enabled: !page.controller.isRefreshing
                        text: SettingsText.formatted(entry.modelData.actionTitleKey,
                            entry.modelData.fallbackActionTitle, [], SettingsText.localeName)
                        onClicked: page.controller.requestAccess(entry.modelData.kind)
                    }
                    SymbolImage {
                        visible: entry.state === "granted"
                        symbolName: "checkmark.circle.fill"
                        pointSize: 20
                        semibold: true
                        color: "#34C759"
                        Accessible.ignored: true
                    }
                }
                SettingsRowDivider {
                    visible: entry.index < page.controller.permissionItems.length - 1
                    leadingInset: 43
                }
            }
        }
    }
}
