pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Motion

// A short line of digits (a countdown, a running time, a level) whose changed
// characters roll: the old one leaves upwards while the new one comes up from
// below, counting up whichever way the number moves, and the characters that
// did not change stay still. Characters are matched from the right, so 59:59
// becoming 1:00:00 rolls the minutes and seconds in place and brings the new
// leading digit in on the left. Every digit takes the widest digit's advance
// in `font`, so a changing number never shifts sideways. Once a roll has
// settled nothing moves, so nothing is drawn until the next change.
Item {
    id: rolling

    property string text
    property font font
    property color color: "white"
    // The motion of one roll: {duration, easing} from AnimationCurves.
    property var rollCurve: AnimationCurves.easeInOut(0.35)
    readonly property bool isRolling: rollingCells > 0

    property int rollingCells: 0
    property bool isReady: false
    readonly property real digitWidth: Math.max(metrics.advanceWidth("0"), metrics.advanceWidth("1"),
        metrics.advanceWidth("2"), metrics.advanceWidth("3"), metrics.advanceWidth("4"),
        metrics.advanceWidth("5"), metrics.advanceWidth("6"), metrics.advanceWidth("7"),
        metrics.advanceWidth("8"), metrics.advanceWidth("9"))

    // One cell a character, the rightmost first.
    function syncCells() {
        while (cells.count < text.length)
            cells.append({})
        while (cells.count > text.length)
            cells.remove(cells.count - 1)
    }
    function characterAt(indexFromRight) {
        return indexFromRight < text.length ? text.charAt(text.length - 1 - indexFromRight) : ""
    }
    function widthOf(character) {
        return character >= "0" && character <= "9" ? digitWidth : metrics.advanceWidth(character)
    }

    implicitWidth: row.implicitWidth
    implicitHeight: metrics.height
    baselineOffset: metrics.ascent

    onTextChanged: syncCells()
    Component.onCompleted: {
        syncCells()
        isReady = true
    }

    FontMetrics {
        id: metrics
        font: rolling.font
    }
    ListModel {
        id: cells
    }

    Row {
        id: row
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: cells

            Item {
                id: cell

                required property int index
                readonly property string character: rolling.characterAt(index)
                // Set by the change handler alone: a binding to `character`
                // would already hold the new one when the handler runs.
                property string shown
                property string previous
                property real progress: 1
                property bool isMade: false

                function rollTo(next) {
                    previous = shown
                    shown = next
                    if (MotionPreferences.reduceMotion) {
                        roll.stop()
                        progress = 1
                    } else {
                        roll.restart()
                    }
                }

                width: rolling.widthOf(shown)
                height: rolling.implicitHeight
                clip: roll.running

                onCharacterChanged: if (isMade && character !== shown) rollTo(character)
                Component.onCompleted: {
                    // A character added to a shown number rolls in; the first text shows as it is.
                    if (rolling.isReady)
                        rollTo(character)
                    else
                        shown = character
                    isMade = true
                }
                Component.onDestruction: if (roll.running) rolling.rollingCells -= 1

                Text {
                    objectName: "rollingDigitPrevious"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: -cell.progress * cell.height
                    visible: cell.progress < 1
                    text: cell.previous
                    textFormat: Text.PlainText
                    font: rolling.font
                    color: rolling.color
                }
                Text {
                    objectName: "rollingDigit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: (1 - cell.progress) * cell.height
                    text: cell.shown
                    textFormat: Text.PlainText
                    font: rolling.font
                    color: rolling.color
                }
                NumberAnimation {
                    id: roll
                    target: cell
                    property: "progress"
                    from: 0
                    to: 1
                    duration: rolling.rollCurve.duration
                    easing: rolling.rollCurve.easing
                    onRunningChanged: rolling.rollingCells += running ? 1 : -1
                }
            }
        }
    }
}
