import QtQuick
import Larkspire.UIKit

// The face of one card of the VPN form picker, at fixed samples: compact
// (the VPN symbol and "Active") or detailed (the symbol, "Connected" over
// "WireGuard VPN", and "00:10"); the selected face at full size, the other
// at 97 %.
Item {
    id: face

    required property var option
    required property bool isSelected
    property color strokeColor: "transparent"

    readonly property bool isDetailed: String(option) === "detailed"

    anchors.centerIn: parent
    width: isDetailed ? 210 : 200
    height: isDetailed ? 50 : 30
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
    Row {
        anchors.left: parent.left
        anchors.leftMargin: face.isDetailed ? 12 : 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        OneColourGradient {
            anchors.verticalCenter: parent.verticalCenter
            active: !face.isDetailed
            color: "white"

            SymbolImage {
                symbolName: "network.badge.shield.half.filled"
                pointSize: face.isDetailed ? 20 : 16
                semibold: !face.isDetailed
                color: face.isDetailed ? Qt.rgba(1, 1, 1, 0.8) : "white"
            }
        }
        Column {
            visible: face.isDetailed
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: "Connected"
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.4)
                font.pixelSize: 10
            }
            Text {
                text: SettingsText.text("WireGuard VPN", SettingsText.localeName)
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.8)
                font.pixelSize: 12
            }
        }
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: face.isDetailed ? 12 : 10
        anchors.verticalCenter: parent.verticalCenter
        text: face.isDetailed ? SettingsText.text("00:10", SettingsText.localeName) : "Active"
        textFormat: Text.PlainText
        color: face.isDetailed ? "#FF9500" : Qt.rgba(1, 1, 1, 0.8)
        font.pixelSize: face.isDetailed ? 14 : 13
    }
}
