import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.Power

// The low-battery notice in the style it was made with. Compact: one line,
// "Low Battery". Standard: title and percentage, the advice, and a battery
// whose charge bar pulses with a ripple (red), or a steady yellow battery in
// power-saving mode. Reduce Motion keeps the bar dim and the ripple large.
Item {
    id: view

    property PowerService model
    property string style: "standard"

    readonly property bool isLowPowerMode: model ? model.isLowPowerMode : false
    readonly property int batteryLevel: model ? model.batteryLevel : 0
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property color tint: isLowPowerMode ? "#FFCC00" : "#FF3B30"
    property bool pulse: false

    objectName: "lowPowerNotchView"

    // The pulse: the bar brightens and dims once a second, eased by its Behaviors.
    Timer {
        interval: 1000
        repeat: true
        running: view.style === "standard" && !view.isLowPowerMode && !MotionPreferences.reduceMotion
        onTriggered: view.pulse = !view.pulse
        onRunningChanged: if (!running) view.pulse = false
    }

    BatteryCompactStatusView {
        anchors.fill: parent
        visible: view.style === "compact"
        title: "Low Battery"
        batteryLevel: view.batteryLevel
        tint: view.tint
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 25 : 45
        anchors.rightMargin: view.isDynamicIsland ? 20 : 40
        anchors.bottomMargin: 20
        visible: view.style !== "compact"

        Column {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: parent.width - indicator.width - 8
            spacing: 3

            Row {
                spacing: 6
                Text {
                    text: "Battery Low"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "lowPowerPercentage"
                    text: view.batteryLevel + "%"
                    textFormat: Text.PlainText
                    color: view.tint
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "lowPowerDescription"
                width: parent.width
                text: view.isLowPowerMode
                    ? "<font color=\"#FFCC00\">Low Power Mode enabled</font>, it is recommended to charge it."
                    : "Turn on Low Power Mode or it \nis recommended to charge it."
                textFormat: view.isLowPowerMode ? Text.StyledText : Text.PlainText
                maximumLineCount: view.isLowPowerMode ? 100 : 2
                wrapMode: Text.WordWrap
                color: Qt.rgba(0.56, 0.56, 0.58, 0.55)
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }

        Item {
            id: indicator
            objectName: "lowPowerIndicator"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 75
            height: 45

            Rectangle {
                anchors.fill: parent
                radius: 30
                color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.2)
            }
            Row {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -2.5
                spacing: 2
                Rectangle {
                    width: 40
                    height: 24
                    radius: 10
                    color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.4)
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3
                    height: 8
                    radius: 10
                    color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.4)
                }
            }
            Rectangle {
                objectName: "lowPowerChargeBar"
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -15
                width: 8
                height: 14
                radius: 8
                color: view.tint
                opacity: view.isLowPowerMode || view.pulse ? 1.0 : 0.3
                Behavior on opacity { NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad } }
            }
            Rectangle {
                objectName: "lowPowerRipple"
                visible: !view.isLowPowerMode
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -15
                width: view.pulse ? 8 : 30
                height: view.pulse ? 14 : 32
                radius: 30
                color: "transparent"
                border.width: 1.5
                border.color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.9)
                opacity: view.pulse ? 0.3 : 1.0
                Behavior on width { NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad } }
                Behavior on height { NumberAnimation { duration: 1000; easing.type: Easing.InOutQuad } }
            }
        }
    }
}
