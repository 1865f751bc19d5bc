import QtQuick
import Larkspire.UIKit
import Larkspire.Features.FileShelf

// One tray file in the basket: its icon (dimmed when the file is gone) and
// name, a drag source for that one file, and a remove button at its corner.
Item {
    id: tile

    required property BasketController controller
    required property var modelData

    width: 72
    height: 78
    Accessible.role: Accessible.ListItem
    Accessible.name: modelData.displayName

    function text(key) {
        return SettingsText.formatted(key, key, [], SettingsText.localeName)
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.06)
    }
    Column {
        anchors.centerIn: parent
        spacing: 4
        SymbolImage {
            objectName: "basketTileIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 46
            height: 46
            symbolName: tile.modelData.symbolName
            pointSize: 40
            color: "white"
            opacity: tile.modelData.exists ? 1.0 : 0.4
        }
        Text {
            objectName: "basketTileName"
            width: 70
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            text: tile.modelData.displayName
            color: Qt.rgba(1, 1, 1, 0.85)
            font.pixelSize: 10
            font.weight: Font.Medium
        }
    }
    BasketDragSourceArea {
        id: dragSource
        anchors.fill: parent
        hoverEnabled: true
        onDragStarted: tile.controller.dragOut([tile.modelData.id])
    }
    BasketToolTip {
        shown: dragSource.containsMouse && !dragSource.pressed
        text: tile.modelData.displayName
    }
    Item {
        objectName: "basketTileRemove"
        x: tile.width - width + 4
        y: -4
        width: 15
        height: 15
        Accessible.role: Accessible.Button
        Accessible.name: tile.text("basket.remove")

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(0.28, 0.28, 0.28, 1)
        }
        SymbolImage {
            anchors.centerIn: parent
            symbolName: "xmark"
            pointSize: 7
            semibold: true
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.controller.remove(tile.modelData.id)
        }
    }
}
