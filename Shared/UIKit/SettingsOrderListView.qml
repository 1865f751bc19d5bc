pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// Items put into an order and switched on or off: one row per element of
// `items` (drag handle, badge or `thumbnail`, title over subtitle, switch).
// Dragging a row to a new place reports the reordered list through
// `itemsEdited`; a switch reports the new list of switched-off items through
// `disabledItemsEdited` (switched-off items keep their place in `items`).
// With `isListEnabled` false the list is at half opacity and ignores input.
Item {
    id: list

    property var items: []
    property var disabledItems: []
    property var icon: function (item) { return "" }
    property var tint: function (item) { return "gray" }
    property var iconTint: function (item) { return "white" }
    property var title: function (item) { return String(item) }
    property var subtitle: function (item) { return "" }
    property bool isListEnabled: true
    // Stands in each row instead of the badge; its `listItem` property, when it
    // has one, is given the row's element.
    property Component thumbnail: null
    property real rowHeight: 50

    signal itemsEdited(var items)
    signal disabledItemsEdited(var disabledItems)

    // `items` with the elements at `offsets` moved, in their relative order,
    // before the element that stood at `destination` (the end for items.length).
    function apply(function_, item) {
        return function_(item)
    }
    function movedItems(offsets, destination) {
        const moving = offsets.slice().sort((a, b) => a - b).map(offset => items[offset])
        const staying = items.filter((item, offset) => offsets.indexOf(offset) < 0)
        const before = items.slice(0, destination).filter((item, offset) => offsets.indexOf(offset) < 0).length
        return staying.slice(0, before).concat(moving, staying.slice(before))
    }
    function move(offsets, destination) {
        itemsEdited(movedItems(offsets, destination))
    }
    function setEnabled(item, isEnabled) {
        const others = disabledItems.filter(disabled => disabled !== item)
        disabledItemsEdited(isEnabled ? others : others.concat([item]))
    }

    implicitWidth: 320
    implicitHeight: rowHeight * items.length
    enabled: isListEnabled
    opacity: isListEnabled ? 1 : 0.5

    Repeater {
        model: list.items

        Item {
            id: row
            required property var modelData
            required property int index
            readonly property bool isSwitchedOn: list.disabledItems.indexOf(row.modelData) < 0

            objectName: "orderRow:" + String(row.modelData)
            width: list.width
            height: list.rowHeight
            property real dragOffset: 0
            y: row.index * list.rowHeight + (drag.active ? row.dragOffset : 0)
            z: drag.active ? 1 : 0

            HoverHandler { id: hover }
            DragHandler {
                id: drag
                target: null
                xAxis.enabled: false
                onTranslationChanged: {
                    if (active)
                        row.dragOffset = translation.y
                }
                onActiveChanged: {
                    if (active) {
                        row.dragOffset = 0
                        return
                    }
                    const place = Math.round(row.index + row.dragOffset / list.rowHeight)
                    const destination = Math.max(0, Math.min(list.items.length - 1, place))
                    row.dragOffset = 0
                    if (destination !== row.index)
                        list.move([row.index], destination > row.index ? destination + 1 : destination)
                }
            }
            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: Qt.rgba(0.5, 0.5, 0.5, 0.1)
                visible: row.index > 0
            }
            RowLayout {
                anchors.fill: parent
                anchors.topMargin: 6
                anchors.bottomMargin: 6
                spacing: 12
                SymbolImage {
                    symbolName: "line.3.horizontal"
                    pointSize: 14
                    color: Qt.rgba(0.5, 0.5, 0.5, 0.5)
                }
                Loader {
                    active: list.thumbnail !== null
                    visible: active
                    sourceComponent: list.thumbnail
                    onLoaded: {
                        if (item.hasOwnProperty("listItem"))
                            item["listItem"] = row.modelData
                    }
                }
                SettingsIconBadge {
                    visible: list.thumbnail === null
                    systemImage: list.apply(list.icon, row.modelData)
                    tint: list.apply(list.tint, row.modelData)
                    size: 30
                    iconColor: list.apply(list.iconTint, row.modelData)
                    iconSize: 14
                    rowHovered: hover.hovered
                }
                SettingsRowTexts {
                    Layout.fillWidth: true
                    title: list.apply(list.title, row.modelData)
                    description: list.apply(list.subtitle, row.modelData)
                }
                SettingsSwitch {
                    objectName: "orderSwitch"
                    checked: row.isSwitchedOn
                    Accessible.name: SettingsText.text(list.apply(list.title, row.modelData), SettingsText.localeName)
                    onToggled: {
                        list.setEnabled(row.modelData, checked)
                        checked = Qt.binding(() => row.isSwitchedOn)
                    }
                }
            }
        }
    }
}
