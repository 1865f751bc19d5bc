import QtQuick
import QtQuick.Layouts
import Larkspire.Shapes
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

    // One of the two buttons sharing the bottom row.
    component CardButton: MouseArea {
        id: button

        property string label
        property color textColor
        property color fill

        Layout.fillWidth: true
        implicitHeight: 35
        cursorShape: Qt.PointingHandCursor
        Accessible.role: Accessible.Button
        Accessible.name: label

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: button.fill
        }
        Text {
            anchors.centerIn: parent
            text: button.label
            textFormat: Text.PlainText
            color: button.textColor
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }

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

                Item {
                    objectName: "screenRecordingResultThumbnailClip"
                    anchors.fill: parent
                    // The software renderer runs no shader masks: the layer is cut to the corners.
                    layer.enabled: true
                    layer.sourceRect: taken.rect
                    LayerSourceRect {
                        id: taken
                    }

                    Image {
                        anchors.fill: parent
                        source: view.model ? view.model.thumbnailSource : ""
                        fillMode: Image.PreserveAspectCrop
                        smooth: true
                        mipmap: true
                        asynchronous: false
                    }
                    LayerMask {
                        anchors.fill: parent
                        z: 1
                        shape: ShapePaths.pillShape(width, height, 10)
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true

            CardButton {
                objectName: "screenRecordingResultWatch"
                label: "Watch"
                textColor: "white"
                fill: Qt.rgba(0.5, 0.5, 0.5, 0.25)
                onClicked: view.model.openVideo()
            }
            CardButton {
                objectName: "screenRecordingResultDelete"
                label: "Delete"
                textColor: "red"
                fill: Qt.rgba(1, 0, 0, 0.25)
                onClicked: view.model.deleteVideo()
            }
        }
    }
}
