import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The compact Focus strip beside the camera housing: the mode's symbol and,
// in the standard style, the state word at the trailing edge.
Item {
    id: root

    property string title
    property color tint
    property string style: "iconsOnly"
    property string icon

    readonly property real notchScale: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.notchScale * (root.isDynamicIsland ? 3 : 14)
        anchors.rightMargin: root.notchScale * (root.isDynamicIsland ? 6 : 14)

        SymbolImage {
            objectName: "focusStatusSymbol"
            // A custom mode may name a symbol there is no glyph for.
            symbolName: root.icon
            fallbackSymbolName: "moon.fill"
            pointSize: 16
            semibold: true
            color: root.tint
        }

        Item {
            Layout.fillWidth: true
        }

        Text {
            objectName: "focusStatusTitle"
            visible: root.style === "standard"
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: root.tint
            Layout.bottomMargin: root.isDynamicIsland ? 2 : 0
        }
    }
}
