import QtQuick
import Larkspire.Motion

// A number in the user's locale with exactly `fractionLength` decimals, in
// equal-width digits; on a change the new value rolls in from below (counting
// up) with a spring of response 0.28 s and damping 0.73. An optional unit
// follows 4 points after it on the same baseline. Non-finite values show as 0.
Row {
    id: level

    property real value: 0
    property int fractionLength: 0
    property real fontSize: 13
    property string suffix
    property color color: "white"

    readonly property string formatted: format(value)
    readonly property var rollCurve: AnimationCurves.spring(0.28, 0.73)

    function format(number) {
        const finite = isFinite(number) ? number : 0
        return finite.toLocaleString(Qt.locale(), "f", Math.max(0, fractionLength))
    }

    spacing: suffix.length > 0 ? 4 : 0

    Item {
        id: number
        implicitWidth: Math.max(current.implicitWidth, 1)
        implicitHeight: current.implicitHeight
        clip: roll.running

        // Set once on completion and then only by the change handler: a binding
        // to `formatted` would already hold the new text when the handler runs,
        // and nothing would roll.
        property string shown
        property string previous
        property bool isReady: false
        property real progress: 1

        Text {
            id: previousText
            objectName: "levelPrevious"
            text: number.previous
            textFormat: Text.PlainText
            font.pixelSize: level.fontSize
            font.family: "monospace"
            color: level.color
            y: -number.progress * number.height
            visible: number.progress < 1
        }
        Text {
            id: current
            objectName: "levelNumber"
            text: number.shown
            textFormat: Text.PlainText
            font.pixelSize: level.fontSize
            font.family: "monospace"
            color: level.color
            y: (1 - number.progress) * number.height
        }
        NumberAnimation {
            id: roll
            target: number
            property: "progress"
            from: 0
            to: 1
            duration: level.rollCurve.duration
            easing: level.rollCurve.easing
        }
        Component.onCompleted: {
            shown = level.formatted
            isReady = true
        }
        Connections {
            target: level
            function onFormattedChanged() {
                if (!number.isReady || number.shown === level.formatted) {
                    return
                }
                number.previous = number.shown
                number.shown = level.formatted
                if (MotionPreferences.reduceMotion) {
                    roll.stop()
                    number.progress = 1
                } else {
                    roll.restart()
                }
            }
        }
    }
    Text {
        objectName: "levelSuffix"
        visible: level.suffix.length > 0
        text: level.suffix
        textFormat: Text.PlainText
        font.pixelSize: level.fontSize
        color: level.color
        y: current.baselineOffset - baselineOffset
    }
}
