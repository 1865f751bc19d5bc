import QtQuick
import Larkspire.UIKit
import Larkspire.Features.FileShelf

// One tray file in the basket: the icon of its type (dimmed when the file is
// gone) and its name, a drag source for that one file, and a remove button at
// its corner.
Item {
    id: tile

    required property BasketController controller
    required property string itemID
    required property string displayName
    required property bool exists
    required property string iconSource

    objectName: "basketTile:" + displayName
    width: 72
    height: 78
    Accessible.role: Accessible.ListItem
    Accessible.name: displayName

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
        DownloadFileThumbnailView {
            objectName: "basketTileIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            side: 46
            fillMode: Image.PreserveAspectFit
            iconSource: tile.iconSource
            opacity: tile.exists ? 1.0 : 0.4
        }
        Text {
            objectName: "basketTileName"
            width: 70
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            maximumLineCount: 1
            text: tile.displayName
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.85)
            font.pixelSize: 10
            font.weight: Font.Medium
        }
    }
    BasketDragSourceArea {
        id: dragSource
        anchors.fill: parent
        hoverEnabled: true
        onDragStarted: tile.controller.dragOut([tile.itemID])
    }
    BasketToolTip {
        objectName: "basketTileToolTip"
        shown: dragSource.containsMouse && !dragSource.pressed && !removeArea.containsMouse
        text: tile.displayName
    }
    Item {
        objectName: "basketTileRemove"
        x: tile.width - width + 4
        y: -4
        width: 15
        height: 15
        Accessible.role: Accessible.Button
        Accessible.name: tile.text("basket.remove")
        Accessible.onPressAction: tile.controller.remove(tile.itemID)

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
            id: removeArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: tile.controller.remove(tile.itemID)
        }
        BasketToolTip {
            objectName: "basketTileRemoveToolTip"
            shown: removeArea.containsMouse && !removeArea.pressed
            text: tile.text("basket.remove")
        }
    }
}
