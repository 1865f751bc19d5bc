import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Bluetooth

// The connected-device notice: compact (symbol, then the level as a
// percentage or a ring) or detailed (large symbol, "Connected" over the
// scrolling name, and a ring with the level), chosen by the appearance
// setting at each render. Everything follows the view model live.
Item {
    id: view

    property BluetoothViewModel model
    // The connectivity settings store: the appearance and indicator styles.
    property var settings

    readonly property real notchScale: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isDetailed: settings ? settings.bluetoothAppearanceStyle === "detailed" : false
    readonly property bool isCircle: settings ? settings.bluetoothBatteryIndicatorStyle === "circle" : false
    readonly property int level: model ? model.batteryLevel : -1
    readonly property bool hasLevel: model ? model.hasBatteryLevel : false
    readonly property int clampedLevel: Math.max(0, Math.min(100, level))
    readonly property color batteryColor: level <= 19 ? "#FF3B30" : level <= 49 ? "#FFCC00" : "#34C759"
    readonly property string symbol: model ? model.deviceSymbol : "bluetooth.circle.fill"

    objectName: "bluetoothConnectedNotchView"

    Item {
        objectName: "bluetoothCompact"
        visible: !view.isDetailed
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: view.notchScale * (view.isDynamicIsland ? 4 : 14)
        anchors.rightMargin: view.notchScale * (view.isDynamicIsland ? 4 : 14)

        SymbolImage {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            symbolName: view.symbol
            fallbackSymbolName: "bluetooth.circle.fill"
            pointSize: 18
            color: Qt.rgba(1, 1, 1, 0.8)
        }
        BluetoothBatteryIndicatorView {
            visible: view.isCircle
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            hasLevel: view.hasLevel
            batteryLevel: view.level
            circleSize: view.isDynamicIsland ? 16 : 18
            circleLineWidth: 3
        }
        Text {
            objectName: "bluetoothPercentage"
            visible: !view.isCircle && view.hasLevel
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: view.clampedLevel + "%"
            textFormat: Text.PlainText
            color: view.batteryColor
            font.pixelSize: 14
        }
    }

    Item {
        objectName: "bluetoothDetailed"
        visible: view.isDetailed
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 15 : 38
        anchors.rightMargin: view.isDynamicIsland ? 15 : 38
        anchors.bottomMargin: view.isDynamicIsland ? 7 : 10

        Row {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            spacing: 16

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbolName: view.symbol
                fallbackSymbolName: "bluetooth.circle.fill"
                pointSize: 30
                color: Qt.rgba(1, 1, 1, 0.8)
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    text: "Connected"
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.4)
                    font.pixelSize: 13
                }
                MarqueeText {
                    objectName: "bluetoothDeviceName"
                    text: view.model ? view.model.deviceName : ""
                    font.pixelSize: 15
                    textColor: Qt.rgba(1, 1, 1, 0.8)
                    backgroundColor: "transparent"
                    minDuration: 0.5
                    frameWidth: 150
                    shortTextAlignment: Text.AlignLeft
                    flexibleWidth: false
                }
            }
        }
        Item {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            width: 40
            height: 40

            BluetoothBatteryIndicatorView {
                anchors.centerIn: parent
                hasLevel: view.hasLevel
            batteryLevel: view.level
                circleSize: 40
                circleLineWidth: 4.5
            }
            Text {
                visible: view.hasLevel
                anchors.centerIn: parent
                text: String(view.clampedLevel)
                textFormat: Text.PlainText
                color: view.batteryColor
                font.pixelSize: 14
            }
        }
    }
}
