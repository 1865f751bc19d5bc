pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects

// A progress ring: a disc, a full-circle track, and an arc from twelve o'clock
// growing clockwise with `progress` (clamped to 0...1; NaN counts as 0), with
// an optional glow under the arc. The arc is `foregroundColor`, or, given a
// `foregroundGradient` (in the ring's coordinates), filled with that. No
// animation of its own.
Item {
    id: ring

    property real progress: 0
    property real size: 24
    property real lineWidth: 3
    property color trackStrokeColor: Qt.rgba(1, 1, 1, 0.2)
    property color fillBackground: "transparent"
    property color foregroundColor: "white"
    property ShapeGradient foregroundGradient: null
    property color glowColor: "transparent"
    property real glowRadius: 0
    property real glowY: 0

    readonly property real clampedProgress: isNaN(progress) ? 0 : Math.max(0, Math.min(1, progress))
    readonly property real radius: Math.max(size, 0) / 2
    // A full turn would start and end at one point and draw nothing.
    readonly property real sweep: Math.min(360 * clampedProgress, 359.9)

    // The point at `distance` from the centre, `degrees` clockwise from three o'clock.
    function pointAt(distance, degrees) {
        const angle = degrees * Math.PI / 180
        return Qt.point(radius + distance * Math.cos(angle), radius + distance * Math.sin(angle))
    }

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
            strokeColor: ring.foregroundGradient === null ? ring.foregroundColor : "transparent"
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
        // A stroke takes no gradient: the gradient fills the stroke's outline
        // (the outer edge, the round end, the inner edge back, the round start).
        ShapePath {
            id: outline

            readonly property real halfWidth: ring.lineWidth / 2
            readonly property point outerStart: ring.pointAt(ring.radius + halfWidth, -90)
            readonly property point outerEnd: ring.pointAt(ring.radius + halfWidth, ring.sweep - 90)
            readonly property point innerStart: ring.pointAt(ring.radius - halfWidth, -90)
            readonly property point innerEnd: ring.pointAt(ring.radius - halfWidth, ring.sweep - 90)

            fillColor: "transparent"
            fillGradient: ring.foregroundGradient
            strokeColor: "transparent"
            strokeWidth: 0
            startX: outerStart.x
            startY: outerStart.y
            PathArc {
                x: outline.outerEnd.x
                y: outline.outerEnd.y
                radiusX: ring.radius + outline.halfWidth
                radiusY: radiusX
                useLargeArc: ring.sweep > 180
            }
            PathArc {
                x: outline.innerEnd.x
                y: outline.innerEnd.y
                radiusX: outline.halfWidth
                radiusY: radiusX
            }
            PathArc {
                x: outline.innerStart.x
                y: outline.innerStart.y
                radiusX: Math.max(ring.radius - outline.halfWidth, 0)
                radiusY: radiusX
                useLargeArc: ring.sweep > 180
                direction: PathArc.Counterclockwise
            }
            PathArc {
                x: outline.outerStart.x
                y: outline.outerStart.y
                radiusX: outline.halfWidth
                radiusY: radiusX
            }
        }
    }
}
