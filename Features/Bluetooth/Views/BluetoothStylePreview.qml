import QtQuick
import Larkspire.UIKit

// The face of one card of the Bluetooth layout picker, at fixed samples:
// compact (a headset symbol, then "78%" or a ring at 82 by the indicator
// style) or detailed ("Connected", "AirPods Pro" and a ring at 78), on a
// black capsule outlined in the colour given; the selected face at full
// size, the other at 97 %.
Item {
    id: face

    required property var option
    required property bool isSelected
    property string indicatorStyle: "percent"
    property color strokeColor: "transparent"

    readonly property bool isDetailed: String(option) === "detailed"

    anchors.centerIn: parent
    width: isDetailed ? 210 : 160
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

    Item {
        objectName: "compactPreview"
        visible: !face.isDetailed
        anchors.fill: parent
        anchors.leftMargin: 7
        anchors.rightMargin: 7

        SymbolImage {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            symbolName: "airpodsmax"
            pointSize: 16
            semibold: true
            color: Qt.rgba(1, 1, 1, 0.8)
        }
        BluetoothBatteryIndicatorView {
            visible: face.indicatorStyle === "circle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            hasLevel: true
            batteryLevel: 82
            circleSize: 16
            circleLineWidth: 2.5
        }
        Text {
            objectName: "compactSample"
            visible: face.indicatorStyle !== "circle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: SettingsText.text("78%", SettingsText.localeName)
            textFormat: Text.PlainText
            color: "#34C759"
            font.pixelSize: 12
        }
    }

    Item {
        objectName: "detailedPreview"
        visible: face.isDetailed
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12

        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbolName: "airpods.pro"
                pointSize: 20
                color: Qt.rgba(1, 1, 1, 0.8)
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: "Connected"
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.4)
                    font.pixelSize: 10
                }
                Text {
                    text: SettingsText.text("AirPods Pro", SettingsText.localeName)
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font.pixelSize: 12
                }
            }
        }
        Item {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            BluetoothBatteryIndicatorView {
                anchors.centerIn: parent
                hasLevel: true
                batteryLevel: 78
                circleSize: 24
                circleLineWidth: 2.5
            }
            Text {
                anchors.centerIn: parent
                text: "78"
                textFormat: Text.PlainText
                color: "#34C759"
                font.pixelSize: 10
            }
        }
    }
}
