import QtQuick
import Larkspire.UIKit

// One entry of the history list: its thumbnail, title, where and when it was
// copied, and under the pointer the delete and pin buttons. A click copies it.
Item {
    id: row

    required property int index
    required property string fingerprint
    required property string kind
    required property string title
    required property string titleKey
    required property string sourceName
    required property string relativeDate
    required property bool isReplayable
    required property bool pinned
    required property bool hasSwatch
    required property color swatchColor
    required property var thumbnail
    required property var fileIcon

    property bool selected: false
    property bool hovered: false
    property string previewOnlyText
    property string imageTitle
    property string itemTitle
    property string pinHelp
    property string unpinHelp
    property string deleteHelp

    signal activated()
    signal hoverMoved(bool inside)
    signal pinToggled()
    signal deleted()

    // Whether the pointer rests on `button`, from the row's own tracking (the
    // buttons take clicks, not the pointer's hover).
    function isPointerOn(button) {
        return rowArea.containsMouse && button.visible
            && button.contains(button.mapFromItem(rowArea, rowArea.mouseX, rowArea.mouseY))
    }

    readonly property string shownTitle: titleKey === "" ? title
        : titleKey === "clipboardHistory.image" ? imageTitle : itemTitle
    readonly property string subtitle: (isReplayable ? "" : previewOnlyText + " \u00B7 ")
        + (sourceName === "" ? "" : sourceName + " \u00B7 ") + relativeDate

    width: ListView.view ? ListView.view.width : 0
    height: 42
    Accessible.role: Accessible.Button
    Accessible.name: shownTitle
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: row.selected ? Qt.rgba(1, 1, 1, 0.13) : row.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }
    MouseArea {
        id: rowArea
        anchors.fill: parent
        hoverEnabled: true
        onEntered: row.hoverMoved(true)
        onExited: row.hoverMoved(false)
        onClicked: row.activated()
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 10

        ClipboardHistoryThumbnail {
            anchors.verticalCenter: parent.verticalCenter
            kind: row.kind
            hasSwatch: row.hasSwatch
            swatchColor: row.swatchColor
            image: row.thumbnail
            fileIcon: row.fileIcon
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 50 - buttons.width
            spacing: 1

            Text {
                objectName: "clipboardHistoryRowTitle"
                width: parent.width
                text: row.shownTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.92)
            }
            Text {
                objectName: "clipboardHistoryRowSubtitle"
                width: parent.width
                text: row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 10
                color: Qt.rgba(1, 1, 1, 0.42)
            }
        }
        Row {
            id: buttons
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            ClipboardHistoryIconButton {
                id: deleteButton
                objectName: "clipboardHistoryDeleteButton"
                isPointerOn: row.isPointerOn(deleteButton)
                shown: row.hovered
                symbolName: "trash"
                help: row.deleteHelp
                onClicked: row.deleted()
            }
            ClipboardHistoryIconButton {
                id: pinButton
                objectName: "clipboardHistoryPinButton"
                isPointerOn: row.isPointerOn(pinButton)
                shown: row.pinned || row.hovered || row.selected
                symbolName: row.pinned ? "pin.fill" : "pin"
                tint: row.pinned ? "orange" : Qt.rgba(1, 1, 1, 0.6)
                help: row.pinned ? row.unpinHelp : row.pinHelp
                onClicked: row.pinToggled()
            }
        }
    }
}
