import QtQuick
import Larkspire.UIKit

// One new mail in the notice list: the sender's picture, initials or the
// Mail icon, the sender and the time, then the subject and the preview. The
// whole row is one button that opens the mail.
PlaybackSourceButton {
    id: row

    // The row's fields (NotificationRowFields::mail).
    required property var fields
    required property string rowID
    // The list's model: open(rowID) opens the mail.
    required property var list

    readonly property real avatarSize: 50

    objectName: "mailNotificationRow"
    implicitHeight: Math.max(avatarSize, texts.implicitHeight)
    onClicked: row.list.open(row.rowID)

    Item {
        anchors.fill: parent

        NotificationAvatar {
            id: avatar

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            size: row.avatarSize
            isKnownContact: row.fields.isKnownContact
            pictureSource: row.fields.avatarSource
            initials: row.fields.initials
            sourceImageName: "appleMail"
        }
        Column {
            id: texts

            anchors.left: avatar.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            NotificationRowHeader {
                width: parent.width
                title: row.fields.senderName
                time: row.fields.time
            }
            NotificationRowPreview {
                width: parent.width
                firstText: row.fields.subject
                secondText: row.fields.summary
                fallbackText: SettingsText.text("settings.notifications.appleMail.noSubject", SettingsText.localeName)
            }
        }
    }
}
