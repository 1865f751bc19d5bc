import QtQuick

// The circular symbol button of the notch's panels.
PressableButton {
    id: button

    property string systemName
    property color tint: "white"
    property real size: 22
    property bool isFilled: false
    property string label

    implicitWidth: size
    implicitHeight: size
    Accessible.name: label

    contentItem: SymbolImage {
        symbolName: button.systemName
        pointSize: button.size * 0.46
        semibold: true
        color: button.tint
    }
    background: Rectangle {
        radius: button.size / 2
        color: button.isFilled ? Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.15) : "transparent"
    }
}
