pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes

// The HUD's icons drawn as shapes: a speaker with no to three waves or a
// slash ("speaker.slash.fill" ... "speaker.wave.3.fill"), or a sun with short
// or long rays ("sun.min.fill", "sun.max.fill"), in `color`, `size` points high.
Item {
    id: icon

    property string symbolName
    property real size: 16
    property color color: "white"

    readonly property bool isSun: symbolName.startsWith("sun.")
    readonly property int waves: symbolName === "speaker.wave.3.fill" ? 3
        : symbolName === "speaker.wave.2.fill" ? 2
        : symbolName === "speaker.wave.1.fill" ? 1 : 0
    readonly property bool isMuted: symbolName === "speaker.slash.fill"
    readonly property real unit: size / 16

    implicitWidth: isSun ? size : size * 1.25
    implicitHeight: size

    Shape {
        anchors.fill: parent
        visible: !icon.isSun

        // The speaker: a box and its cone.
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillColor: icon.color
            startX: 0; startY: 5.5 * icon.unit
            PathLine { x: 3.5 * icon.unit; y: 5.5 * icon.unit }
            PathLine { x: 8 * icon.unit; y: 1.5 * icon.unit }
            PathLine { x: 8 * icon.unit; y: 14.5 * icon.unit }
            PathLine { x: 3.5 * icon.unit; y: 10.5 * icon.unit }
            PathLine { x: 0; y: 10.5 * icon.unit }
            PathLine { x: 0; y: 5.5 * icon.unit }
        }
        ShapePath {
            strokeWidth: 1.6 * icon.unit
            strokeColor: icon.waves >= 1 ? icon.color : "transparent"
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: 8 * icon.unit; centerY: 8 * icon.unit; radiusX: 3.5 * icon.unit; radiusY: 3.5 * icon.unit; startAngle: -45; sweepAngle: 90 }
        }
        ShapePath {
            strokeWidth: 1.6 * icon.unit
            strokeColor: icon.waves >= 2 ? icon.color : "transparent"
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: 8 * icon.unit; centerY: 8 * icon.unit; radiusX: 7 * icon.unit; radiusY: 7 * icon.unit; startAngle: -45; sweepAngle: 90 }
        }
        ShapePath {
            strokeWidth: 1.6 * icon.unit
            strokeColor: icon.waves >= 3 ? icon.color : "transparent"
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: 8 * icon.unit; centerY: 8 * icon.unit; radiusX: 10.5 * icon.unit; radiusY: 10.5 * icon.unit; startAngle: -40; sweepAngle: 80 }
        }
        // The slash of a muted output.
        ShapePath {
            strokeWidth: 1.6 * icon.unit
            strokeColor: icon.isMuted ? icon.color : "transparent"
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 11 * icon.unit; startY: 5 * icon.unit
            PathLine { x: 17 * icon.unit; y: 11 * icon.unit }
        }
        ShapePath {
            strokeWidth: 1.6 * icon.unit
            strokeColor: icon.isMuted ? icon.color : "transparent"
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 17 * icon.unit; startY: 5 * icon.unit
            PathLine { x: 11 * icon.unit; y: 11 * icon.unit }
        }
    }

    // The sun: a disc with eight rays, longer for "sun.max.fill".
    Item {
        anchors.fill: parent
        visible: icon.isSun

        Rectangle {
            anchors.centerIn: parent
            width: icon.size * 0.45
            height: width
            radius: width / 2
            color: icon.color
        }
        Repeater {
            model: 8
            Rectangle {
                id: ray
                required property int index
                readonly property real rayLength: icon.symbolName === "sun.max.fill" ? icon.size * 0.2 : icon.size * 0.12
                x: icon.width / 2 - width / 2
                y: icon.height / 2 - icon.size / 2
                width: Math.max(1.5 * icon.unit, 1)
                height: rayLength
                radius: width / 2
                color: icon.color
                transform: Rotation {
                    origin.x: ray.width / 2
                    origin.y: icon.size / 2
                    angle: ray.index * 45
                }
            }
        }
    }
}
