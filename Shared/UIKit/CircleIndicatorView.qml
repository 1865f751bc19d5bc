pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects

// A progress ring: a disc, a full-circle track, and an arc from twelve o'clock
// growing clockwise with `progress` (clamped to 0...1; NaN counts as 0), with
// an optional glow under the arc. No animation of its own.
Item {
    id: ring

    property real progress: 0
    property real size: 24
    property real lineWidth: 3
    property color trackStrokeColor: Qt.rgba(1, 1, 1, 0.2)
    property color fillBackground: "transparent"
    property color foregroundColor: "white"
    property color glowColor: "transparent"
    property real glowRadius: 0
    property real glowY: 0

    readonly property real clampedProgress: isNaN(progress) ? 0 : Math.max(0, Math.min(1, progress))
    readonly property real radius: Math.max(size, 0) / 2

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: ring.radius
        color: ring.fillBackground
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.trackStrokeColor
            strokeWidth: ring.lineWidth
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.radius
                centerY: ring.radius
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Shape {
        id: arc
        objectName: "arc"
        anchors.fill: parent
        visible: ring.clampedProgress > 0
        // The glow is a shader effect; the software renderer draws the arc without it.
        layer.enabled: ring.glowColor.a > 0 && ring.glowRadius > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: DropShadow {
            color: ring.glowColor
            radius: ring.glowRadius
            samples: Math.min(1 + ring.glowRadius * 2, 64)
            horizontalOffset: 0
            verticalOffset: ring.glowY
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.foregroundColor
            strokeWidth: ring.lineWidth
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.radius
                centerY: ring.radius
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * ring.clampedProgress
            }
        }
    }
}
