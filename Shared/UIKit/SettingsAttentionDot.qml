import QtQuick

// The red dot of a row that asks for attention, with its red glow.
Rectangle {
    implicitWidth: 7
    implicitHeight: 7
    radius: 3.5
    color: "red"

    Rectangle {
        anchors.centerIn: parent
        width: 13
        height: 13
        radius: 6.5
        z: -1
        color: Qt.rgba(1, 0, 0, 0.4)
        opacity: 0.5
    }
}
