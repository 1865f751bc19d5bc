import QtQuick

// The card face of a recording style: the pill with the red dot at its
// leading end and, detailed, a running time at the trailing end; shrunk a
// little while not selected.
Item {
    id: face

    // What the picker hands each face.
    required property var option
    required property bool isSelected
    property color strokeColor: "transparent"
    readonly property bool isDetailed: String(option) === "detailed"

    anchors.centerIn: parent
    implicitWidth: isDetailed ? 140 : 120
    implicitHeight: 28
    width: implicitWidth
    height: implicitHeight
    scale: isSelected ? 1.0 : 0.97

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "black"
        border.width: 1
        border.color: face.strokeColor
    }
    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: "#FF3B30"
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: face.isDetailed
        text: "00:10"
        textFormat: Text.PlainText
        color: "#FF3B30"
        font.pixelSize: 11
        font.family: "monospace"
    }
}
