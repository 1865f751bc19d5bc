import QtQuick

// The filled main action button of notch views: never larger than
// `maximumWidth` x `maximumHeight`, corner radius 30 whatever its size.
PressableButton {
    id: button

    property real maximumWidth: 200
    property real maximumHeight: 36
    property color backgroundColor: "white"
    property color foregroundColor: "black"

    font.pixelSize: 13
    font.weight: Font.DemiBold
    implicitWidth: Math.min(maximumWidth, contentItem.implicitWidth + 24)
    implicitHeight: maximumHeight
    width: Math.min(implicitWidth, maximumWidth)
    height: Math.min(implicitHeight, maximumHeight)

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        color: button.foregroundColor
        font: button.font
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: Math.min(30, height / 2, width / 2)
        color: button.backgroundColor
    }
}
