import QtQuick
import Larkspire.UIKit

// One row: "Volume" or "Display", then the level indicator at the trailing edge.
Item {
    id: view

    property string kind: "volume"
    property int level: 0
    property string indicatorStyle: "bar"
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    // Anchored rather than in a Row: a positioner lays out during the frame, and every
    // change of the notch's width would then draw a second frame of its own.
    Item {
        id: row
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: view.isDynamicIsland ? 8 * view.scale_ : 16
        anchors.rightMargin: !view.isDynamicIsland ? 16 * view.scale_
            : view.indicatorStyle === "circle" ? 4 * view.scale_ : 8 * view.scale_

        Text {
            id: label
            objectName: "hudLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: view.kind === "volume" ? "Volume" : "Display"
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "white"
        }
        HudLevelIndicatorView {
            id: indicatorView
            // At the trailing edge, at least 12 points after the label.
            x: Math.max(row.width - width, label.width + 12)
            anchors.verticalCenter: parent.verticalCenter
            level: view.level
            indicatorStyle: view.indicatorStyle
            tintStyle: view.indicatorTintStyle
            showsGlow: view.showsIndicatorGlow
            circleSize: view.isDynamicIsland ? 16 : 19
        }
    }
}
