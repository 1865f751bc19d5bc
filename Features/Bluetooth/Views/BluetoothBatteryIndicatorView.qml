import QtQuick
import Larkspire.UIKit

// A battery level as a ring in the level's colour (red below 20, yellow
// below 50, green from 50), or "---" while no level is known.
Item {
    id: indicator

    property bool hasLevel: false
    property int batteryLevel: 0
    property real circleSize: 18
    property real circleLineWidth: 3

    readonly property int clampedLevel: Math.max(0, Math.min(100, batteryLevel))
    readonly property color batteryColor: batteryLevel <= 19 ? "#FF3B30" : batteryLevel <= 49 ? "#FFCC00" : "#34C759"

    implicitWidth: hasLevel ? circleSize : noLevel.implicitWidth
    implicitHeight: hasLevel ? circleSize : noLevel.implicitHeight

    Text {
        id: noLevel
        objectName: "batteryUnknown"
        visible: !indicator.hasLevel
        anchors.centerIn: parent
        text: "---"
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.6)
        // The notice's own text size.
        font.pixelSize: 14
    }
    CircleIndicatorView {
        objectName: "batteryRing"
        visible: indicator.hasLevel
        anchors.centerIn: parent
        progress: indicator.clampedLevel / 100
        size: indicator.circleSize
        lineWidth: indicator.circleLineWidth
        trackStrokeColor: Qt.rgba(indicator.batteryColor.r, indicator.batteryColor.g, indicator.batteryColor.b, 0.2)
        fillBackground: "transparent"
        foregroundColor: indicator.batteryColor
        glowColor: Qt.rgba(indicator.batteryColor.r, indicator.batteryColor.g, indicator.batteryColor.b, 0.35)
        glowRadius: 5
        glowY: 0
    }
}
