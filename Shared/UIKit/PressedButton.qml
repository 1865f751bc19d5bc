import QtQuick

// A fixed-size button with a hover background and a strong press shrink (the
// player controls). The hover background shows at once, without animation.
PressableButton {
    id: button

    property real buttonWidth: 30
    property real buttonHeight: 30
    property real cornerRadius: 8
    property real fontSize: 14
    property color foreground: "white"
    property color hoverBackground: Qt.rgba(1, 1, 1, 0.1)
    // The label: a symbol name, or the button's `text` when no glyph exists.
    property string symbolName
    // Draws the symbol semibold instead of at the font's default weight.
    property bool isSymbolSemibold: false

    pressedOpacity: 1
    pressedScale: 0.8
    implicitWidth: buttonWidth
    implicitHeight: buttonHeight
    width: buttonWidth
    height: buttonHeight

    contentItem: Item {
        SymbolImage {
            objectName: "pressedButtonSymbol"
            anchors.centerIn: parent
            symbolName: button.symbolName
            pointSize: button.fontSize
            semibold: button.isSymbolSemibold
            color: button.foreground
            visible: button.symbolName.length > 0
        }
        Text {
            anchors.centerIn: parent
            text: button.text
            textFormat: Text.PlainText
            font.pixelSize: button.fontSize
            color: button.foreground
            visible: button.symbolName.length === 0
        }
    }
    background: Rectangle {
        radius: button.cornerRadius
        color: button.hovered ? button.hoverBackground : "transparent"
    }
}
