pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Larkspire.UIKit

// The thumbnails of a message's image, video and file attachments, each
// overlapping the one before by 6 points, with a "+N" tile for those past
// `maximumVisibleAttachments`. Images and videos show their thumbnail once
// made (a placeholder symbol until then, and for good when none can be
// made); files show their type's icon.
Row {
    id: preview

    // Each: {id, kind, path, iconName, filename} (NotificationRowFields::message).
    property var attachments: []
    property int maximumVisibleAttachments: 3

    readonly property var visibleAttachments: attachments.slice(0, Math.max(0, maximumVisibleAttachments))
    readonly property int remaining: attachments.length - visibleAttachments.length
    readonly property real squareSize: 33
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 2

    objectName: "messagesAttachmentPreview"
    spacing: -6

    Repeater {
        model: preview.visibleAttachments

        delegate: Item {
            id: square

            required property var modelData

            readonly property string kind: modelData.kind
            readonly property bool hasFile: modelData.path.length > 0

            objectName: "messagesAttachmentThumbnail-" + modelData.id
            width: preview.squareSize
            height: preview.squareSize

            Rectangle {
                anchors.fill: parent
                radius: 7
                color: Qt.rgba(1, 1, 1, 0.08)
                clip: true

                Image {
                    id: thumbnail

                    objectName: "messagesAttachmentImage"
                    anchors.fill: parent
                    // A file that gives no picture keeps the placeholder.
                    visible: status === Image.Ready && implicitWidth > 0
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: preview.squareSize * preview.pixelRatio
                    sourceSize.height: preview.squareSize * preview.pixelRatio
                    source: square.modelData.thumbnailSource
                }
                Image {
                    id: fileIcon

                    objectName: "messagesAttachmentFileIcon"
                    anchors.fill: parent
                    anchors.margins: 4
                    visible: status === Image.Ready && implicitWidth > 0
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: preview.squareSize * preview.pixelRatio
                    sourceSize.height: preview.squareSize * preview.pixelRatio
                    source: square.kind === "file" && square.hasFile && square.modelData.iconName.length > 0
                        ? "image://themeIcon/" + encodeURIComponent(square.modelData.iconName) : ""
                }
                SymbolImage {
                    objectName: "messagesAttachmentPlaceholder"
                    visible: !thumbnail.visible && !fileIcon.visible
                    anchors.centerIn: parent
                    symbolName: square.kind === "image" ? "photo.fill" : square.kind === "video" ? "film.fill"
                        : square.kind === "audio" ? "waveform" : "doc.fill"
                    pointSize: 12
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }
            Rectangle {
                objectName: "messagesVideoIndicator"
                visible: square.kind === "video"
                anchors.centerIn: parent
                width: 14
                height: 14
                radius: 7
                color: Qt.rgba(0, 0, 0, 0.58)

                SymbolImage {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 0.5
                    symbolName: "play.fill"
                    pointSize: 7
                    semibold: true
                    color: "white"
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 7
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.45)
            }
        }
    }
    Rectangle {
        objectName: "messagesRemainingAttachments"
        visible: preview.remaining > 0
        width: preview.squareSize
        height: preview.squareSize
        radius: 7
        color: Qt.rgba(1, 1, 1, 0.08)
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.45)

        Text {
            anchors.centerIn: parent
            text: "+" + preview.remaining
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 10
            font.weight: Font.DemiBold
        }
    }
}
