import QtQuick
import "SymbolGlyphs.js" as SymbolGlyphs

// A named symbol ("xmark", "gearshape", ...) drawn as a glyph of the UI font;
// names without a glyph draw nothing.
Text {
    id: symbol

    property string symbolName
    property real pointSize: 13
    property bool semibold: false

    text: SymbolGlyphs.glyph(symbolName)
    textFormat: Text.PlainText
    font.pixelSize: pointSize
    font.weight: semibold ? Font.DemiBold : Font.Normal
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
