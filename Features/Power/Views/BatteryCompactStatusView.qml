import QtQuick
import Larkspire.UIKit

// One line at the notch's height: the title, then the level in percent and
// a battery glyph filled to the level, in the tint.
Item {
    id: view

    property string title
    property int batteryLevel: 0
    property color tint: "#34C759"

    readonly property real notchScale: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property int clampedLevel: Math.max(0, Math.min(100, batteryLevel))

    Row {
        anchors.fill: parent
        anchors.leftMargin: view.notchScale * (view.isDynamicIsland ? 8 : 16)
        anchors.rightMargin: view.notchScale * (view.isDynamicIsland ? 6 : 16)

        Text {
            id: titleText
            objectName: "batteryTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: view.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
        }
        Item {
            width: Math.max(0, parent.width - titleText.width - levelRow.width)
            height: 1
        }
        Row {
            id: levelRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Text {
                objectName: "batteryPercentage"
                anchors.verticalCenter: parent.verticalCenter
                text: view.clampedLevel + "%"
                textFormat: Text.PlainText
                color: view.tint
                font.pixelSize: 14
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1.5

                Rectangle {
                    width: 28
                    height: 16
                    radius: 6
                    color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.3)
                    clip: true

                    Rectangle {
                        objectName: "batteryBar"
                        width: parent.width * view.clampedLevel / 100
                        height: parent.height
                        radius: 6
                        color: view.tint
                    }
                }
                Rectangle {
                    objectName: "batteryTip"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 2
                    height: 6
                    radius: 1.5
                    color: view.clampedLevel === 100 ? view.tint : Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.3)
                }
            }
        }
    }
}
