import QtQuick

// A notice row's header: the title on one line, at least 8 points of space,
// then the time in the secondary colour.
Item {
    id: header

    property string title
    property string time

    implicitHeight: Math.max(titleText.implicitHeight, timeText.implicitHeight)

    Text {
        id: titleText

        objectName: "notificationRowTitle"
        anchors.left: parent.left
        anchors.right: timeText.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 13
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: timeText

        objectName: "notificationRowTime"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: header.time
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 12
        font.weight: Font.Medium
    }
}
