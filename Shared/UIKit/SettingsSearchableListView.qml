pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit

// A single-choice list with its own search field. The items that
// `matchesQuery(item, query)` accepts for the trimmed, lower-cased search text
// are listed (all of them for an empty query), each row with its leading
// accessory (`leadingAccessory`, given `item`), its title key, an optional
// verbatim subtitle and a check mark on `selection`. A click reports the item
// through `edited`. The search text starts empty and is never stored.
ColumnLayout {
    id: list

    property var items: []
    property var selection
    readonly property var checkMarkCurve: AnimationCurves.easeInOut(0.15)
    property var title: function (item) { return String(item) }
    property var subtitle: null
    property var matchesQuery: function (item, query) { return false }
    property var accessibilityIdentifier: null
    property Component leadingAccessory: null
    property alias searchText: searchField.text

    signal edited(var item)

    readonly property string query: searchText.trim().toLowerCase()
    readonly property var filteredItems: query.length === 0 ? items
        : items.filter(item => {
            const matches = list.matchesQuery
            return matches(item, list.query)
        })

    function apply(function_, item) {
        return function_(item)
    }
    function positionOf(index, count) {
        if (count === 1)
            return "single"
        return index === 0 ? "first" : index === count - 1 ? "last" : "middle"
    }

    spacing: 0

    // The search bar.
    Rectangle {
        objectName: "settings.searchableList.search"
        Layout.fillWidth: true
        Layout.margins: 10
        implicitHeight: searchRow.implicitHeight + 14
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.06)
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, 0.08)

        RowLayout {
            id: searchRow
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8
            SymbolImage {
                symbolName: "magnifyingglass"
                pointSize: 13
                color: SettingsTheme.secondaryText
            }
            TextField {
                id: searchField
                objectName: "searchField"
                Layout.fillWidth: true
                placeholderText: SettingsText.text("settings.search.prompt", SettingsText.localeName)
                font.pixelSize: 13
                background: null
                Accessible.name: placeholderText
            }
            AbstractButton {
                objectName: "clearSearch"
                visible: searchField.text.length > 0
                implicitWidth: 16
                implicitHeight: 16
                Accessible.role: Accessible.Button
                Accessible.name: "Clear"
                contentItem: SymbolImage {
                    symbolName: "xmark.circle.fill"
                    pointSize: 13
                    color: SettingsTheme.secondaryText
                }
                onClicked: searchField.text = ""
            }
        }
    }
    SettingsRowDivider {
        leadingInset: 10
        trailingInset: 10
    }
    // Empty results.
    ColumnLayout {
        objectName: "emptyResults"
        visible: list.filteredItems.length === 0
        Layout.fillWidth: true
        Layout.topMargin: 24
        Layout.bottomMargin: 24
        spacing: 8
        SymbolImage {
            Layout.alignment: Qt.AlignHCenter
            symbolName: "magnifyingglass"
            pointSize: 24
            color: SettingsTheme.secondaryText
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: SettingsText.text("settings.search.empty.title", SettingsText.localeName)
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: SettingsTheme.secondaryText
        }
    }
    Repeater {
        objectName: "results"
        model: list.filteredItems

        ColumnLayout {
            id: entry
            required property var modelData
            required property int index
            readonly property string position: list.positionOf(index, list.filteredItems.length)
            Layout.fillWidth: true
            spacing: 0

            SettingsRowDivider {
                objectName: "resultDivider"
                visible: entry.index > 0
                leadingInset: 53
                trailingInset: 10
            }
            NavigationCardButton {
                objectName: list.accessibilityIdentifier ? list.apply(list.accessibilityIdentifier, entry.modelData) : ""
                Layout.fillWidth: true
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                position: entry.position
                isDarkScheme: SettingsTheme.isDarkScheme
                Accessible.name: SettingsText.text(list.apply(list.title, entry.modelData), SettingsText.localeName)
                onClicked: list.edited(entry.modelData)

                contentItem: RowLayout {
                    spacing: 12
                    Loader {
                        sourceComponent: list.leadingAccessory
                        property var item: entry.modelData
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: SettingsText.text(list.apply(list.title, entry.modelData), SettingsText.localeName)
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: SettingsTheme.primaryText
                        }
                        Text {
                            readonly property string subtitleText: list.subtitle ? (list.apply(list.subtitle, entry.modelData) ?? "") : ""
                            Layout.fillWidth: true
                            visible: subtitleText.length > 0
                            text: subtitleText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: SettingsTheme.secondaryText
                            wrapMode: Text.Wrap
                        }
                    }
                    // The check mark moves with a short fade when the choice changes.
                    SymbolImage {
                        objectName: "checkmark"
                        opacity: entry.modelData === list.selection ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity {
                            enabled: !MotionPreferences.reduceMotion
                            NumberAnimation { duration: list.checkMarkCurve.duration; easing: list.checkMarkCurve.easing }
                        }
                        symbolName: "checkmark.circle.fill"
                        pointSize: 18
                        semibold: true
                        color: SettingsTheme.accent
                    }
                }
            }
        }
    }
}
