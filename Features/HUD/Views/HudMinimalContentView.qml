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

    // Anchored rather than in a Row: a positioner lays out during the frame, and every
    // change of the notch's width would then draw a second frame of its own.
    Item {
        id: row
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
        AnimatedLevelText {
            id: number
            // At the trailing edge, at least 12 points after the icon.
            x: Math.max(row.width - width, iconView.width + 12)
            anchors.verticalCenter: parent.verticalCenter
            value: Math.min(Math.max(view.level, 0), 100)
            fractionLength: 0
            fontSize: view.isDynamicIsland ? 14 : 16
            color: Qt.rgba(1, 1, 1, 0.8)
        }
    }
}
