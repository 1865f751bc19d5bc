import QtQuick
import Larkspire.UIKit

// The face of one card of the hotspot layout picker: a black capsule with
// the hotspot symbol and nothing, "On" or "78%"; the selected face at full
// size, the other at 97 %.
Item {
    id: face

    required property var option
    required property bool isSelected
    property color strokeColor: "transparent"

    anchors.centerIn: parent
    width: 130
    height: 30
    implicitWidth: width
    implicitHeight: height
    scale: isSelected ? 1 : 0.97

    Rectangle {
        objectName: "preview"
        anchors.fill: parent
        radius: height / 2
        color: "black"
        border.width: 1
        border.color: face.strokeColor
    }
    SymbolImage {
        anchors.left: parent.left
        anchors.leftMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        symbolName: "personalhotspot"
        pointSize: 14
        semibold: true
        color: "#34C759"
    }
    Text {
        visible: String(face.option) !== "minimal"
        anchors.right: parent.right
        anchors.rightMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        text: String(face.option) === "battery" ? "78%" : "On"
        textFormat: Text.PlainText
        color: "#34C759"
        font.pixelSize: 12
    }
}
