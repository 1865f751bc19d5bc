import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.ScreenRecording

// The saved recording's card: its length and the folder it was saved to, its
// thumbnail (pressing it plays the movie), and "Watch" and "Delete". After a
// dismissal it keeps its content while the notch hides it.
Item {
    id: view

    property ScreenRecordingResultViewModel model
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    objectName: "screenRecordingResultView"

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 10 : 40
        anchors.rightMargin: view.isDynamicIsland ? 10 : 40
        anchors.bottomMargin: 10

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                RowLayout {
                    spacing: 8

                    Rectangle {
                        implicitWidth: 14
                        implicitHeight: 14
                        radius: 7
                        color: "red"
                    }
                    Text {
                        objectName: "screenRecordingResultDuration"
                        text: view.model ? view.model.formattedDuration : "00:00"
                        textFormat: Text.PlainText
                        color: "red"
                        font.pixelSize: 16
                    }
                }
                Text {
                    objectName: "screenRecordingResultLocation"
                    Layout.fillWidth: true
                    text: "Saved to \"" + (view.model ? view.model.savedLocation : "") + "\""
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 16
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            MouseArea {
                objectName: "screenRecordingResultThumbnail"
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                implicitWidth: 50
                implicitHeight: 50
                visible: view.model ? view.model.hasResult : false
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.Button
                Accessible.name: "Watch"
                onClicked: view.model.openVideo()

                Rectangle {
                    id: thumbnailClip

                    anchors.fill: parent
                    radius: 10
                    color: "transparent"
                    clip: true

                    Image {
                        anchors.fill: parent
                        source: view.model ? view.model.thumbnailSource : ""
                        fillMode: Image.PreserveAspectCrop
                        smooth: true
                        mipmap: true
                        asynchronous: false
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true

            PrimaryButton {
                objectName: "screenRecordingResultWatch"
                Layout.fillWidth: true
                maximumWidth: 10000
                maximumHeight: 35
                text: "Watch"
                foregroundColor: "white"
                backgroundColor: Qt.rgba(0.5, 0.5, 0.5, 0.25)
                onClicked: view.model.openVideo()
            }
            PrimaryButton {
                objectName: "screenRecordingResultDelete"
                Layout.fillWidth: true
                maximumWidth: 10000
                maximumHeight: 35
                text: "Delete"
                foregroundColor: "red"
                backgroundColor: Qt.rgba(1, 0, 0, 0.25)
                onClicked: view.model.deleteVideo()
            }
        }
    }
}
