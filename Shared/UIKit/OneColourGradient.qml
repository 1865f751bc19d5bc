import QtQuick
import Larkspire.UIKit

// Its content (a symbol, a text) filled with the standard gradient derived
// from one colour, in place of the content's flat colour.
//   OneColourGradient { color: "#34C759"; SymbolImage { symbolName: "personalhotspot"; color: "#34C759" } }
Item {
    id: fill

    property color color: "white"
    // Off, the content keeps its own colour.
    property bool active: true
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width
    implicitHeight: inner.childrenRect.height
    layer.enabled: active
    layer.sourceRect: taken.rect
    LayerSourceRect {
        id: taken
    }

    Item {
        id: inner
        anchors.fill: parent
    }
    LayerGradientFill {
        objectName: "oneColourGradientFill"
        anchors.fill: parent
        z: 1
        // Outside a layer it would repaint what lies below the content.
        visible: fill.active
        color: fill.color
    }
}
