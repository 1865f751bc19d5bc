import QtQuick
import Larkspire.Motion

// A number in the user's locale with exactly `fractionLength` decimals, in
// equal-width digits; on a change the digits that changed roll in from below
// (counting up) with a spring of response 0.28 s and damping 0.73. An optional
// unit follows 4 points after it on the same baseline. Non-finite values show as 0.
Row {
    id: level

    property real value: 0
    property int fractionLength: 0
    property real fontSize: 13
    property string suffix
    property color color: "white"

    readonly property string formatted: format(value)

    function format(number) {
        const finite = isFinite(number) ? number : 0
        return finite.toLocaleString(Qt.locale(), "f", Math.max(0, fractionLength))
    }

    spacing: suffix.length > 0 ? 4 : 0

    RollingDigitsText {
        id: number
        objectName: "levelNumber"
        text: level.formatted
        font.pixelSize: level.fontSize
        font.family: "monospace"
        color: level.color
        rollCurve: AnimationCurves.spring(0.28, 0.73)
    }
    Text {
        objectName: "levelSuffix"
        visible: level.suffix.length > 0
        text: level.suffix
        textFormat: Text.PlainText
        font.pixelSize: level.fontSize
        color: level.color
        y: number.baselineOffset - baselineOffset
    }
}
