import QtQuick

// The square avatar of a notice row: the source's icon for a sender who is no
// known contact; otherwise the contact's picture (or initials on a faint
// circle) clipped to a circle, with the source's icon as a badge at the
// bottom-trailing corner.
Item {
    id: avatar

    property real size: 50
    property bool isKnownContact: false
    // A picture's URL; empty: the initials.
    property string pictureSource
    property string initials: "?"
    // The source's image of the kit ("appleMail", "messages").
    property string sourceImageName
    readonly property url sourceIcon: Qt.resolvedUrl("Images/" + sourceImageName + ".svg")

    implicitWidth: size
    implicitHeight: size

    Image {
        objectName: "notificationAvatarSourceIcon"
        visible: !avatar.isKnownContact
        anchors.fill: parent
        source: avatar.sourceIcon
        sourceSize.width: avatar.size * 2
        sourceSize.height: avatar.size * 2
        smooth: true
    }
    Rectangle {
        objectName: "notificationAvatarInitials"
        visible: avatar.isKnownContact && picture.status !== Image.Ready
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.14)

        Text {
            anchors.centerIn: parent
            text: avatar.initials.length > 0 ? avatar.initials : "?"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
    Item {
        visible: avatar.isKnownContact && picture.status === Image.Ready
        anchors.fill: parent
        clip: true

        Image {
            id: picture

            objectName: "notificationAvatarPicture"
            anchors.fill: parent
            source: avatar.isKnownContact ? avatar.pictureSource : ""
            fillMode: Image.PreserveAspectCrop
            smooth: true
            layer.enabled: false
        }
    }
    Image {
        objectName: "notificationAvatarBadge"
        visible: avatar.isKnownContact
        width: 20
        height: 20
        x: avatar.size - width + 6
        y: avatar.size - height + 2
        source: avatar.sourceIcon
        sourceSize.width: 40
        sourceSize.height: 40
        smooth: true
    }
}
