import QtQuick
import Larkspire.UIKit

// Two rows: the notch's own height left free, then the level row.
Item {
    id: view

    property string image
    property int level: 0
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true

    readonly property real horizontalPadding: NotchEnvironment.isDynamicIsland ? 16 : 30

    HudLevelRow {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.horizontalPadding
        anchors.rightMargin: view.horizontalPadding
        anchors.bottomMargin: 12
        image: view.image
        level: view.level
        indicatorTintStyle: view.indicatorTintStyle
        showsIndicatorGlow: view.showsIndicatorGlow
    }
}
