import QtQuick
import Larkspire.UIKit

// One captured banner in the notice list: the sending program's icon (a bell
// when it has none), the title or the program's name and the time, then the
// subtitle and the text. The whole row is one button that opens the banner's
// program.
PlaybackSourceButton {
    id: row

    // The row's fields (NotificationRowFields::system).
    required property var fields
    required property string rowID
    // The list's model: open(rowID) opens the banner.
    required property var list

    readonly property real avatarSize: 50
    readonly property string appIcon: fields.appIcon
    // A path's every part escaped, so that a "#" or "%" in a name stays part of the name.
    readonly property url iconSource: appIcon.length === 0 ? ""
        : appIcon.startsWith("/") ? "file://" + appIcon.split("/").map(encodeURIComponent).join("/")
        : "image://themeIcon/" + encodeURIComponent(appIcon)

    objectName: "systemNotificationRow"
    implicitHeight: Math.max(avatarSize, texts.implicitHeight)
    onClicked: row.list.open(row.rowID)

    Item {
        anchors.fill: parent

        // The icon, or the bell on a faint square, cut to continuous corners of radius 11.
        ScrollFadeMask {
            id: icon

            objectName: "systemNotificationIconMask"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: row.avatarSize
            height: row.avatarSize
            cornerRadius: 11
            horizontalFade: 0
            verticalFade: 0

            Rectangle {
                anchors.fill: parent
                visible: !appImage.hasIcon
                color: Qt.rgba(1, 1, 1, 0.14)
            }
            Image {
                id: appImage

                // An icon the theme lacks, or an unreadable file, gives the bell.
                readonly property bool hasIcon: status === Image.Ready && implicitWidth > 0

                objectName: "systemNotificationIcon"
                anchors.fill: parent
                source: row.iconSource
                sourceSize.width: row.avatarSize * 2
                sourceSize.height: row.avatarSize * 2
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            SymbolImage {
                objectName: "systemNotificationBell"
                visible: !appImage.hasIcon
                anchors.centerIn: parent
                symbolName: "bell.fill"
                pointSize: 22
                semibold: true
                color: "white"
            }
        }
        Column {
            id: texts

            anchors.left: icon.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            NotificationRowHeader {
                width: parent.width
                title: row.fields.title.length > 0 ? row.fields.title : row.fields.appName
                time: row.fields.time
            }
            NotificationRowPreview {
                width: parent.width
                firstText: row.fields.subtitle
                secondText: row.fields.body
                fallbackText: row.fields.appName
            }
        }
    }
}
