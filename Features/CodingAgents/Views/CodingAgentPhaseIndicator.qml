import QtQuick
import QtQuick.Shapes
import Larkspire.UIKit
import Larkspire.Motion

// The phase of a session: a 70 % arc turning clockwise once every 1.1 s while
// the agent works (still, from twelve o'clock, under reduced motion), a green
// check mark once it has finished. The angle comes from the clock, so every
// spinner on screen turns in step.
Item {
    id: indicator

    property bool isFinished: false
    property color tint: "white"
    property real size: 17
    readonly property bool reduceMotion: MotionPreferences.reduceMotion
    // The spinner's angle in degrees; a pure function of the frame's time.
    property real spinAngle: 0

    // Seconds between 1970 and 2001, the spinner's reference date.
    readonly property real referenceDateOffset: 978307200

    function angleAt(milliseconds) {
        const t = milliseconds / 1000 - referenceDateOffset
        const cycle = ((t % 1.1) + 1.1) % 1.1
        return cycle / 1.1 * 360
    }

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    FrameAnimation {
        objectName: "spinnerTimeline"
        running: !indicator.isFinished && !indicator.reduceMotion && indicator.visible
        onTriggered: indicator.spinAngle = indicator.angleAt(Date.now())
    }

    Shape {
        id: arc
        objectName: "workingArc"
        anchors.fill: parent
        visible: !indicator.isFinished
        rotation: indicator.reduceMotion ? -90 : indicator.spinAngle - 90
        opacity: indicator.isFinished ? 0 : 1
        ShapePath {
            fillColor: "transparent"
            strokeColor: indicator.tint
            strokeWidth: 2.4
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            PathAngleArc {
                centerX: indicator.size / 2
                centerY: indicator.size / 2
                radiusX: Math.max(indicator.size / 2 - 1.2, 0)
                radiusY: Math.max(indicator.size / 2 - 1.2, 0)
                startAngle: 0
                sweepAngle: 0.7 * 360
            }
        }
    }

    Item {
        objectName: "finishedCheck"
        anchors.fill: parent
        scale: indicator.isFinished ? 1 : 0.00001
        opacity: indicator.isFinished ? 1 : 0
        visible: opacity > 0

        Behavior on scale {
            enabled: !indicator.reduceMotion
            SpringAnimation { spring: 5; damping: 0.7 }
        }
        Behavior on opacity {
            enabled: !indicator.reduceMotion
            NumberAnimation { duration: 350 }
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#34C759"
        }
        SymbolImage {
            anchors.centerIn: parent
            symbolName: "checkmark"
            pointSize: indicator.size * 0.7
            semibold: true
            color: "black"
        }
    }
}
