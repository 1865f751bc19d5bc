import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.Power

// The full-battery notice in the style it was made with. Compact: one line,
// "Full Battery". Standard: title, percentage and "Your battery is fully
// charged.", and a pulsing full battery for two seconds, then the charging
// connector whose light turns from orange to green a second later. Yellow in
// power-saving mode, else green.
Item {
    id: view

    property PowerService model
    property string style: "standard"

    readonly property bool isLowPowerMode: model ? model.isLowPowerMode : false
    readonly property int batteryLevel: model ? model.batteryLevel : 0
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property color tint: isLowPowerMode ? "#FFCC00" : "#34C759"
    property bool pulse: false
    readonly property var swapCurve: AnimationCurves.spring(0.4, 1.0)
    readonly property var lightCurve: AnimationCurves.spring(0.2, 1.0)
    property bool showBatteryIndicator: false
    property bool changeBatteryIndicator: false

    objectName: "fullPowerNotchView"

    Component.onCompleted: {
        if (style !== "compact") {
            showBatteryIndicator = true
            changeBatteryIndicator = true
            hideBattery.start()
            turnLightGreen.start()
        }
    }

    Timer {
        id: hideBattery
        interval: 2000
        onTriggered: view.showBatteryIndicator = false
    }
    Timer {
        id: turnLightGreen
        interval: 3000
        onTriggered: view.changeBatteryIndicator = false
    }

    // The pulse: the bar brightens and dims once a second, eased by its Behaviors.
    Timer {
        interval: 1000
        repeat: true
        running: view.showBatteryIndicator && !MotionPreferences.reduceMotion
        onTriggered: view.pulse = !view.pulse
        onRunningChanged: if (!running) view.pulse = false
    }

    BatteryCompactStatusView {
        anchors.fill: parent
        visible: view.style === "compact"
        title: "Full Battery"
        batteryLevel: view.batteryLevel
        tint: view.tint
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 25 : 40
        anchors.rightMargin: view.isDynamicIsland ? 20 : 35
        anchors.bottomMargin: view.isDynamicIsland ? 18 : 15
        visible: view.style !== "compact"

        Column {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            spacing: 3

            Row {
                spacing: 6
                Text {
                    text: "Full Battery"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "fullPowerPercentage"
                    text: view.batteryLevel + "%"
                    textFormat: Text.PlainText
                    color: view.tint
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
            Text {
                text: "Your battery is fully charged."
                textFormat: Text.PlainText
                color: Qt.rgba(0.56, 0.56, 0.58, 0.55)
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }

        Item {
            objectName: "fullPowerBatteryIndicator"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 75
            height: 45
            visible: opacity > 0
            opacity: view.showBatteryIndicator ? 1 : 0
            scale: view.showBatteryIndicator ? 1 : 0.8
            // The indicators change places on their spring, under reduced motion too.
            Behavior on opacity { NumberAnimation { duration: view.swapCurve.duration; easing: view.swapCurve.easing } }
            Behavior on scale { NumberAnimation { duration: view.swapCurve.duration; easing: view.swapCurve.easing } }

            Rectangle {
                anchors.fill: parent
                radius: 30
                color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.2)
            }
            Row {
                anchors.centerIn: parent
                spacing: 2
                Rectangle {
                    width: 44
                    height: 24
                    radius: 10
                    color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.4)

                    Rectangle {
                        anchors.centerIn: parent
                        width: 34
                        height: 14
                        radius: 4
                        color: view.tint
                        opacity: view.pulse ? 1.0 : 0.4
                        Behavior on opacity { NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad } }
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3
                    height: 8
                    radius: 10
                    color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.4)
                }
            }
        }

        Row {
            objectName: "fullPowerConnector"
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.bottom: parent.bottom
            visible: opacity > 0
            opacity: view.showBatteryIndicator ? 0 : 1
            scale: view.showBatteryIndicator ? 0.8 : 1
            Behavior on opacity { NumberAnimation { duration: view.swapCurve.duration; easing: view.swapCurve.easing } }
            Behavior on scale { NumberAnimation { duration: view.swapCurve.duration; easing: view.swapCurve.easing } }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 6
                color: Qt.rgba(0.56, 0.56, 0.58, 0.15)
            }
            Rectangle {
                width: 35
                height: 45
                radius: 2
                color: Qt.rgba(0.56, 0.56, 0.58, 0.2)

                Rectangle {
                    objectName: "fullPowerStatusLight"
                    anchors.centerIn: parent
                    width: 5
                    height: 5
                    radius: 2.5
                    color: view.changeBatteryIndicator ? "#FF9500" : "#34C759"
                    Behavior on color { ColorAnimation { duration: view.lightCurve.duration; easing: view.lightCurve.easing } }
                }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: 35
                color: Qt.rgba(1, 1, 1, 0.4)
            }
        }
    }
}
