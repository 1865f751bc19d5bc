import QtQuick
import Larkspire.UIKit

// The level row of the two-row layouts: a bar centred between the icon at the
// leading edge and the number at the trailing edge.
Item {
    id: row

    property string image
    property int level: 0
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true

    implicitHeight: Math.max(iconView.implicitHeight, number.implicitHeight, 8)

    HudLevelIndicatorView {
        objectName: "hudLevelBar"
        anchors.centerIn: parent
        level: row.level
        indicatorStyle: "bar"
        tintStyle: row.indicatorTintStyle
        showsGlow: row.showsIndicatorGlow
        barWidth: 90 * NotchEnvironment.notchScale
        barHeight: 8
    }
    HudSymbolIcon {
        id: iconView
        objectName: "hudIcon"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        symbolName: row.image
        size: 16
    }
    AnimatedLevelText {
        id: number
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        value: Math.min(Math.max(row.level, 0), 100)
        fractionLength: 0
        fontSize: 14
        color: Qt.rgba(1, 1, 1, 0.8)
    }
}
