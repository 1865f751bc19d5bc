import QtQuick

// The capsule text button of the inbox page.
PressableButton {
    id: button

    property string title
    property color tint: "white"

    implicitHeight: 30
    implicitWidth: contentItem.implicitWidth + 28

    contentItem: Text {
        text: button.title
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: button.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.15)
    }
}
