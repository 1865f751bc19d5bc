pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.NotchSettings

// The grid of display cards of the specific-display rule: every connected
// display, and, last, a disabled card for a chosen display that is not
// connected now. Display ids are compared without regard to letter case, since
// the chosen id may have been stored in another case than the screens report.
ColumnLayout {
    id: picker

    required property NotchSettingsModel settings

    readonly property string storedUUID: settings.preferredDisplayUUID
    readonly property var displays: settings.availableDisplays
    readonly property string unavailableName: settings.preferredDisplayName.length > 0 ? settings.preferredDisplayName
        : SettingsText.formatted("settings.general.display.unavailable.placeholder", "Unavailable display", [],
            settings.localeName)
    readonly property bool isStoredConnected: displays.some(option => picker.sameDisplay(option.displayUUID, picker.storedUUID))
    readonly property var options: storedUUID.length === 0 || isStoredConnected ? displays
        : displays.concat([{ displayUUID: storedUUID, name: unavailableName, isBuiltIn: false, isMain: false, isAvailable: false }])
    readonly property var selectedDisplay: {
        const stored = storedUUID.length > 0 ? options.find(option => picker.sameDisplay(option.displayUUID, picker.storedUUID)) : undefined
        if (stored)
            return stored
        if (displays.length > 0)
            return displays[0]
        return { displayUUID: storedUUID.length > 0 ? storedUUID : "unknown", name: unavailableName }
    }

    function sameDisplay(first, second) {
        return first.toUpperCase() === second.toUpperCase()
    }
    function choose(option) {
        if (option.isAvailable) {
            picker.settings.preferredDisplayUUID = option.displayUUID
            picker.settings.preferredDisplayName = option.name
        }
        picker.settings.refreshDisplays()
        picker.settings.syncPreferredDisplayMetadata()
    }

    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        SettingsRowTexts {
            Layout.fillWidth: true
            title: "settings.general.display.specificPicker.title"
            description: "settings.general.display.specificPicker.description"
        }
        Item { Layout.minimumWidth: 12; implicitWidth: 12 }
        Text {
            objectName: "selectedDisplayName"
            Layout.maximumWidth: picker.width / 2
            text: picker.selectedDisplay.name
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: SettingsTheme.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    // A positioner with the cards' widths worked out here: a layout grid left
    // the cards it made anew for a changed list of displays without a width.
    Grid {
        id: cards
        readonly property real cardWidth: Math.max(116, Math.min(152, (picker.width - (columns - 1) * 12) / columns))
        Layout.fillWidth: true
        columns: Math.max(1, Math.floor((picker.width + 12) / (116 + 12)))
        columnSpacing: 12
        rowSpacing: 12

        Repeater {
            model: picker.options

            AbstractButton {
                id: card
                required property var modelData
                readonly property bool isSelected: picker.storedUUID.length > 0
                    && picker.sameDisplay(modelData.displayUUID, picker.storedUUID)
                readonly property color badgeColor: isSelected ? SettingsTheme.accent : SettingsTheme.secondaryText

                objectName: "settings.general.display.specific." + modelData.displayUUID
                width: cards.cardWidth
                enabled: modelData.isAvailable
                implicitHeight: cardColumn.implicitHeight
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.name
                Accessible.checked: isSelected
                onClicked: picker.choose(card.modelData)

                ColumnLayout {
                    id: cardColumn
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        objectName: "tile"
                        Layout.fillWidth: true
                        implicitHeight: Math.max(80, tileColumn.implicitHeight + 28)
                        radius: 10
                        color: card.isSelected ? Qt.rgba(SettingsTheme.accent.r, SettingsTheme.accent.g, SettingsTheme.accent.b, 0.08)
                                               : Qt.rgba(0.5, 0.5, 0.5, 0.08)
                        border.width: card.isSelected ? 2 : 1
                        border.color: card.isSelected ? Qt.rgba(SettingsTheme.accent.r, SettingsTheme.accent.g, SettingsTheme.accent.b, 0.9)
                                                      : Qt.rgba(0.5, 0.5, 0.5, 0.12)
                        ColumnLayout {
                            id: tileColumn
                            anchors.centerIn: parent
                            width: parent.width - 24
                            spacing: 8
                            SymbolImage {
                                objectName: "displaySymbol"
                                Layout.alignment: Qt.AlignHCenter
                                symbolName: !card.modelData.isAvailable ? "display.trianglebadge.exclamationmark"
                                    : card.modelData.isBuiltIn ? "macbook.gen2"
                                    : card.modelData.isMain ? "desktopcomputer.and.macbook" : "display"
                                pointSize: 18
                                semibold: true
                                color: card.isSelected ? SettingsTheme.accent : SettingsTheme.primaryText
                            }
                            Text {
                                objectName: "displayName"
                                Layout.fillWidth: true
                                text: card.modelData.name
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                horizontalAlignment: Text.AlignHCenter
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                color: SettingsTheme.primaryText
                            }
                        }
                    }
                    Text {
                        objectName: "displayBadge"
                        Layout.alignment: Qt.AlignHCenter
                        text: SettingsText.text(!card.modelData.isAvailable ? "settings.general.display.badge.unavailable"
                            : card.modelData.isBuiltIn ? "settings.general.display.badge.builtin"
                            : card.modelData.isMain ? "settings.general.display.badge.main"
                            : "settings.general.display.badge.external", SettingsText.localeName)
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: card.modelData.isAvailable ? card.badgeColor : "orange"
                    }
                }
            }
        }
    }
}
