import QtQuick

// One key of the footer: its key cap and what it does.
Row {
    id: hint

    property string keyCap
    property string label

    spacing: 4

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: cap.implicitWidth + 8
        height: 15
        radius: 4
        color: Qt.rgba(1, 1, 1, 0.1)

        Text {
            id: cap
            anchors.centerIn: parent
            text: hint.keyCap
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.65)
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: hint.label
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: Qt.rgba(1, 1, 1, 0.4)
    }
}
