import QtQuick
import QtQuick.Shapes
import Larkspire.Motion

// The converter's busy ring, filling the frame it is given: a white track at
// 20 % under an accent arc from 0.12 to 0.78 of the circle, both 2.5 wide,
// the arc turning once every 1.2 s, linearly, while the ring is on screen
// (standing still under reduced motion).
Item {
    id: indicator

    readonly property real lineWidth: 2.5
    readonly property real radius: Math.max(0, Math.min(width, height) / 2 - lineWidth / 2)
    readonly property bool isRotating: visible && !MotionPreferences.reduceMotion

    objectName: "fileConverterConvertingIndicator"

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(1, 1, 1, 0.2)
            strokeWidth: indicator.lineWidth
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            PathAngleArc {
                centerX: indicator.width / 2
                centerY: indicator.height / 2
                radiusX: indicator.radius
                radiusY: indicator.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
    Shape {
        id: arc
        objectName: "fileConverterConvertingArc"
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: indicator.palette.highlight
            strokeWidth: indicator.lineWidth
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            PathAngleArc {
                centerX: indicator.width / 2
                centerY: indicator.height / 2
                radiusX: indicator.radius
                radiusY: indicator.radius
                startAngle: 0.12 * 360
                sweepAngle: (0.78 - 0.12) * 360
            }
        }
        RotationAnimation on rotation {
            objectName: "fileConverterConvertingSpin"
            running: indicator.isRotating
            from: 0
            to: 360
            duration: 1200
            loops: Animation.Infinite
            easing.type: Easing.Linear
        }
    }
}
