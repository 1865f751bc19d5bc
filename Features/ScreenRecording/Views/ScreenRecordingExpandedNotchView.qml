import QtQuick
import Larkspire.UIKit
import Larkspire.Features.ScreenRecording

// The expanded notch while a recording runs: the blinking dot with the running
// time and the title at the bottom left, the stop button at the bottom right
// where this desktop lets a recording be ended from here.
Item {
    id: view

    property ScreenRecordingViewModel model
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    objectName: "screenRecordingExpandedView"

    Column {
        anchors.left: parent.left
        anchors.leftMargin: view.isDynamicIsland ? 25 : 44
        anchors.right: stopButton.visible ? stopButton.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: stopButton.verticalCenter
        spacing: 3

        Row {
            spacing: 8

            RecordingDot {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                dimmedOpacity: 0.4
            }
            Text {
                objectName: "screenRecordingExpandedTime"
                text: view.model ? view.model.formattedDuration : "00:00"
                textFormat: Text.PlainText
                color: "red"
                font.pixelSize: 16
            }
        }
        Text {
            width: parent.width
            text: "Screen Recording"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    MouseArea {
        id: stopButton

        objectName: "screenRecordingStopButton"
        anchors.right: parent.right
        anchors.rightMargin: view.isDynamicIsland ? 15 : 34
        anchors.bottom: parent.bottom
        anchors.bottomMargin: view.isDynamicIsland ? 15 : 14
        width: 46
        height: 46
        visible: view.model ? view.model.canStopRecording : false
        cursorShape: Qt.PointingHandCursor
        Accessible.role: Accessible.Button
        Accessible.name: "Stop Recording"
        onClicked: view.model.stopRecording()

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.4)
            border.width: 2.5
            border.color: "white"
        }
        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 4
            color: Qt.rgba(1.0, 0.23, 0.19, 1.0)
        }
    }
}
