import QtQuick

// The smaller blue button inside a step (open permissions, open settings).
Rectangle {
    id: button

    property string title
    signal clicked

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 14
    radius: 8
    color: area.pressed ? "#1f6fe0" : "#2f80ed"

    Text {
        id: label
        anchors.centerIn: parent
        text: button.title
        color: "white"
        font.pixelSize: 12
        font.weight: Font.DemiBold
        maximumLineCount: 1
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
