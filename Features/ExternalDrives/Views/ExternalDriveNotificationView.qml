import QtQuick
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.Features.ExternalDrives

// A drive notice: the drive's icon, its name over a one-line subtitle, and an
// eject button for a connected ejectable drive. A new event of the same
// drive replaces the row with a fade.
Item {
    id: view

    property ExternalDriveNoticeModel model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property string subtitleText: !model ? ""
        : model.subtitleKey.length > 0 ? SettingsText.text(model.subtitleKey, SettingsText.localeName)
        : model.subtitle

    objectName: "externalDriveNotificationView"

    Item {
        id: contentRow

        objectName: "externalDriveRow-" + (view.model ? view.model.identity : "")
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 19 : 40
        anchors.rightMargin: view.isDynamicIsland ? 15 : 35
        anchors.bottomMargin: view.isDynamicIsland ? 19 : 15
        height: 45
        opacity: 0

        Component.onCompleted: opacity = 1
        Behavior on opacity {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: 600; easing.type: Easing.OutCubic }
        }

        Item {
            id: icon

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 45
            height: 45

            Image {
                id: driveImage

                objectName: "externalDriveIcon"
                anchors.fill: parent
                // The theme may lack the icon: then the symbol shows.
                visible: status === Image.Ready && implicitWidth > 0
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 90
                sourceSize.height: 90
                source: view.model && view.model.iconName.length > 0
                    ? "image://themeIcon/" + encodeURIComponent(view.model.iconName) : ""
            }
            SymbolImage {
                objectName: "externalDriveSymbol"
                visible: !driveImage.visible
                anchors.centerIn: parent
                symbolName: view.model ? view.model.symbolName : "externaldrive.fill"
                pointSize: 26
                color: "white"
            }
        }
        Column {
            anchors.left: icon.right
            anchors.leftMargin: 12
            anchors.right: ejectButton.visible ? ejectButton.left : parent.right
            anchors.rightMargin: ejectButton.visible ? 12 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Text {
                objectName: "externalDriveName"
                width: parent.width
                text: view.model ? view.model.name : ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "externalDriveSubtitle"
                visible: view.subtitleText.length > 0
                width: parent.width
                text: view.subtitleText
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 11
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        PressableButton {
            id: ejectButton

            objectName: "externalDriveEjectButton"
            visible: view.model ? view.model.showsEjectButton : false
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 45
            height: 45
            Accessible.name: SettingsText.text("externalDrives.eject", SettingsText.localeName)
            onClicked: view.model.eject()

            background: Rectangle {
                radius: width / 2
                color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
            }
            contentItem: SymbolImage {
                symbolName: "eject.fill"
                pointSize: 20
                semibold: true
                color: Qt.rgba(1, 1, 1, 0.9)
            }
        }
    }
}
