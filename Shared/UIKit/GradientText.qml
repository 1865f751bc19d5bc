import QtQuick
import QtQuick.Shapes

// One line of text filled with the standard gradient of `color` (a little
// lighter at the top, `color` at the bottom of the line). Drawn as a shape:
// the software renderer runs no shader masks, and a shape's gradient it does draw.
Item {
    id: label

    property string text
    property font font
    property color color: "white"

    implicitWidth: glyphs.advanceWidth
    implicitHeight: line.height

    TextMetrics {
        id: glyphs
        font: label.font
        text: label.text
    }
    FontMetrics {
        id: line
        font: label.font
    }

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: 0
                y2: label.height
                GradientStop { position: 0; color: Qt.lighter(label.color, 1.18) }
                GradientStop { position: 1; color: label.color }
            }
            // A path's text stands at the top of its glyphs; a line's glyphs stand on the baseline.
            PathText {
                x: 0
                y: line.ascent + glyphs.tightBoundingRect.y
                text: label.text
                font: label.font
            }
        }
    }
}
