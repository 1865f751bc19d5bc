import QtQuick

// The AirDrop drop zone: a blue rounded card with the AirDrop glyph and its
// title at the leading edge, brighter while a drag hovers it.
Item {
    id: zone
    objectName: "airDropDropZone"

    property bool isTargeted: false

    Rectangle {
        objectName: "airDropDropZoneFill"
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(0, 0.478, 1, zone.isTargeted ? 0.4 : 0.3)
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        AirDropGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28
            height: 28
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "AirDrop"
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: "white"
        }
    }
}
