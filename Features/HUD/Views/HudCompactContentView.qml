import QtQuick
import Larkspire.UIKit

// One row: the icon, then the level indicator at the trailing edge.
Item {
    id: view

    property string image
    property int level: 0
    property string indicatorStyle: "bar"
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isCircle: indicatorStyle === "circle"

    // Anchored rather than in a Row: a positioner lays out during the frame, and every
    // change of the notch's width would then draw a second frame of its own.
    Item {
        id: row
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: view.isDynamicIsland ? 4 * view.scale_ : 14
        anchors.rightMargin: view.isCircle ? (view.isDynamicIsland ? 4 * view.scale_ : 14)
            : (view.isDynamicIsland ? 8 * view.scale_ : 16)

        HudSymbolIcon {
            id: iconView
            objectName: "hudIcon"
            anchors.verticalCenter: parent.verticalCenter
            symbolName: view.image
            size: view.isDynamicIsland ? 16 : 18
        }
        HudLevelIndicatorView {
            id: indicatorView
            // At the trailing edge, at least 12 points after the icon.
            x: Math.max(row.width - width, iconView.width + 12)
            anchors.verticalCenter: parent.verticalCenter
            level: view.level
            indicatorStyle: view.indicatorStyle
            tintStyle: view.indicatorTintStyle
            showsGlow: view.showsIndicatorGlow
            circleSize: view.isDynamicIsland ? 16 : 19
        }
    }
}
