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

    Row {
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
        Item {
            width: Math.max(parent.width - label.width - indicatorView.width, 12)
            height: 1
        }
        HudLevelIndicatorView {
            id: indicatorView
            anchors.verticalCenter: parent.verticalCenter
            level: view.level
            indicatorStyle: view.indicatorStyle
            tintStyle: view.indicatorTintStyle
            showsGlow: view.showsIndicatorGlow
            circleSize: view.isDynamicIsland ? 16 : 19
        }
    }
}
