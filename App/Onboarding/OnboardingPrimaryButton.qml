import QtQuick

// The blue button of the onboarding footer.
Rectangle {
    id: button

    property string title
    signal clicked

    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 16
    radius: 10
    color: area.pressed ? "#1f6fe0" : "#2f80ed"

    Text {
        id: label
        anchors.centerIn: parent
        text: button.title
        color: "white"
        font.pixelSize: 13
        font.weight: Font.DemiBold
        elide: Text.ElideNone
        maximumLineCount: 1
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
