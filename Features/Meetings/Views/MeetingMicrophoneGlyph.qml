import QtQuick
import Larkspire.UIKit

// The microphone, slashed and red while muted; the two replace each other
// with the symbol's swap. Its width is fixed so that the row does not shift
// when the slash comes or goes.
Item {
    id: glyph

    property bool isMuted: false
    property real size: 14

    implicitWidth: size * 1.4
    implicitHeight: size

    ReplacingSymbolImage {
        objectName: "microphoneSymbol"
        anchors.centerIn: parent
        symbolName: glyph.isMuted ? "mic.slash.fill" : "mic.fill"
        pointSize: glyph.size
        semibold: true
        color: glyph.isMuted ? "#FF3B30" : "white"
    }
}
