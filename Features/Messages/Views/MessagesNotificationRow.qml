pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Messages

// One incoming message in the notice list, in one of three layouts: with a
// playable audio message, its strip (the avatar and the header open the
// conversation, the strip never does); with image, video or file
// attachments, the time above, the title and one line of text beside the
// avatar and up to three thumbnails; otherwise the header over two lines of
// text. Elsewhere the whole row opens the conversation.
Item {
    id: row

    // The row's fields (NotificationRowFields::message).
    required property var fields
    required property string rowID
    // The list's model: open(rowID) opens the conversation, audioPlayer(rowID)
    // is the row's audio player and reportAudioPlayback(playing) tells the hub.
    required property var list

    readonly property real avatarSize: 50
    readonly property string layout: fields.layout
    readonly property var preview: fields.preview
    readonly property string previewText: preview.text !== undefined ? preview.text
        : SettingsText.text(preview.key, SettingsText.localeName)

    objectName: "messagesNotificationRow"
    implicitHeight: layout === "audio" ? audioLayout.implicitHeight
        : layout === "attachments" ? attachmentLayout.implicitHeight : regularLayout.implicitHeight

    component Avatar: NotificationAvatar {
        size: row.avatarSize
        isKnownContact: row.fields.isKnownContact
        pictureSource: row.fields.avatarSource
        initials: row.fields.initials
        sourceImageName: "messages"
    }

    PlaybackSourceButton {
        id: regularLayout

        objectName: "messagesRegularLayout"
        visible: row.layout === "regular"
        anchors.fill: parent
        implicitHeight: Math.max(row.avatarSize, regularTexts.implicitHeight)
        onClicked: row.list.open(row.rowID)

        Item {
            anchors.fill: parent

            Avatar {
                id: regularAvatar

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
            }
            Column {
                id: regularTexts

                anchors.left: regularAvatar.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                NotificationRowHeader {
                    width: parent.width
                    title: row.fields.title
                    time: row.fields.time
                }
                Text {
                    objectName: "messagesPreviewText"
                    width: parent.width - 5
                    text: row.previewText
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                }
            }
        }
    }

    PlaybackSourceButton {
        id: attachmentLayout

        objectName: "messagesAttachmentLayout"
        visible: row.layout === "attachments"
        anchors.fill: parent
        implicitHeight: attachmentColumn.implicitHeight
        onClicked: row.list.open(row.rowID)

        Column {
            id: attachmentColumn

            anchors.fill: parent
            spacing: 3

            Text {
                anchors.right: parent.right
                text: row.fields.time
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Item {
                width: parent.width
                height: row.avatarSize

                Avatar {
                    id: attachmentAvatar

                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                }
                Column {
                    anchors.left: attachmentAvatar.right
                    anchors.leftMargin: 12
                    anchors.right: thumbnails.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    height: 33
                    spacing: 3

                    Text {
                        width: parent.width
                        text: row.fields.title
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "messagesAttachmentPreviewText"
                        width: parent.width - 5
                        text: row.previewText
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                MessagesAttachmentPreview {
                    id: thumbnails

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    attachments: row.layout === "attachments" ? row.fields.attachments : []
                    maximumVisibleAttachments: 3
                }
            }
        }
    }

    Item {
        id: audioLayout

        objectName: "messagesAudioLayout"
        visible: row.layout === "audio"
        anchors.fill: parent
        implicitHeight: Math.max(row.avatarSize, audioColumn.implicitHeight)

        PlaybackSourceButton {
            id: audioAvatarButton

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: row.avatarSize
            height: row.avatarSize
            onClicked: row.list.open(row.rowID)
            Avatar {
                anchors.fill: parent
            }
        }
        Column {
            id: audioColumn

            anchors.left: audioAvatarButton.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            PlaybackSourceButton {
                width: parent.width
                implicitHeight: audioHeader.implicitHeight
                onClicked: row.list.open(row.rowID)
                NotificationRowHeader {
                    id: audioHeader

                    anchors.fill: parent
                    title: row.fields.title
                    time: row.fields.time
                }
            }
            MessagesAudioMessageView {
                width: parent.width
                visible: row.layout === "audio"
                player: row.layout === "audio" ? row.list.audioPlayer(row.rowID) : null
                onPlaybackStateChanged: playing => {
                    if (row.layout === "audio")
                        row.list.reportAudioPlayback(playing)
                }
            }
        }
    }
}
