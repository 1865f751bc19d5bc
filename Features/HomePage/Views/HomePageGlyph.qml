import QtQuick
import Larkspire.UIKit

// A home page's glyph: its symbol in white on a rounded square of its tint's
// gradient, the square's corners and the symbol in proportion to `side`.
Rectangle {
    id: glyph

    property string symbolName
    property color tint: "gray"
    property real side: 44

    width: side
    height: side
    radius: side * 0.26
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(glyph.tint, 1.15) }
        GradientStop { position: 1; color: Qt.darker(glyph.tint, 1.1) }
    }

    SymbolImage {
        anchors.centerIn: parent
        symbolName: glyph.symbolName
        pointSize: glyph.side * 0.42
        semibold: true
        color: "white"
    }
}
