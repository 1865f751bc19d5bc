import QtQuick
import Larkspire.UIKit

// One row: the icon, then the level as a number.
Item {
    id: view

    property string image
    property int level: 0

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real margin: isDynamicIsland ? 4 * scale_ : 14

    Row {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: view.margin
        anchors.rightMargin: view.margin

        HudSymbolIcon {
            id: iconView
            objectName: "hudIcon"
            anchors.verticalCenter: parent.verticalCenter
            symbolName: view.image
            size: view.isDynamicIsland ? 16 : 18
        }
        Item {
            width: Math.max(parent.width - iconView.width - number.width, 12)
            height: 1
        }
        AnimatedLevelText {
            id: number
            anchors.verticalCenter: parent.verticalCenter
            value: Math.min(Math.max(view.level, 0), 100)
            fractionLength: 0
            fontSize: view.isDynamicIsland ? 14 : 16
            color: Qt.rgba(1, 1, 1, 0.8)
        }
    }
}
