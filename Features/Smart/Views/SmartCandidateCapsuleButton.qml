import QtQuick

// A capsule of the confirmation step: Cancel, or the destructive action's title.
Rectangle {
    id: button

    property string text
    property string hint
    property color textColor: "white"
    property color fill: "transparent"

    signal clicked

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 30
    radius: 15
    color: button.fill
    Accessible.role: Accessible.Button
    Accessible.name: button.text
    Accessible.description: button.hint
    Accessible.onPressAction: button.clicked()

    Text {
        id: label

        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: button.textColor
        font.pixelSize: 12
        font.weight: Font.DemiBold
        maximumLineCount: 1
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
