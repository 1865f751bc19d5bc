import QtQuick
import "SymbolGlyphs.js" as SymbolGlyphs

// A named symbol ("xmark", "gearshape", ...) drawn as a glyph of the symbol
// font; names without a glyph draw the fallback symbol, else nothing.
Text {
    id: symbol

    property string symbolName
    property string fallbackSymbolName
    property real pointSize: 13
    property bool semibold: false
    property bool bold: false

    text: SymbolGlyphs.hasGlyph(symbolName) ? SymbolGlyphs.glyph(symbolName) : SymbolGlyphs.glyph(fallbackSymbolName)
    textFormat: Text.PlainText
    font.family: SymbolGlyphs.fontFamily
    font.pixelSize: pointSize
    font.weight: bold ? Font.Bold : semibold ? Font.DemiBold : Font.Normal
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
