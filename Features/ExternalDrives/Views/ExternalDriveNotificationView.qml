pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.Features.ExternalDrives

// A drive notice: the drive's icon, its name over a one-line subtitle, and an
// eject button for a connected ejectable drive. A new event of the same
// drive (connected, then ejected) replaces the row: the old one blurs and
// fades out as the new one comes in from blurred and transparent, on a
// spring. (The software renderer draws the fade without the blur.)
Item {
    id: view

    property ExternalDriveNoticeModel model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property string identity: model ? model.identity : ""
    readonly property var swapCurve: AnimationCurves.spring(0.6, 0.825)
    // The row of the current event; a replaced one leaves on its own.
    property var shownRow: null

    objectName: "externalDriveNotificationView"

    function showRow() {
        if (shownRow !== null && shownRow.identity === identity) {
            shownRow.notice = model
            return
        }
        if (shownRow !== null)
            shownRow.leave()
        shownRow = identity.length > 0 ? rowComponent.createObject(view, { identity: identity, notice: model }) : null
    }

    onIdentityChanged: showRow()
    Component.onCompleted: showRow()

    Component {
        id: rowComponent

        BlurFade {
            id: contentRow

            required property string identity
            property ExternalDriveNoticeModel notice
            // What the row shows of its event. A leaving row keeps it: the event's
            // model goes with the notice the new one replaced, before the row has left.
            property string driveName: notice ? notice.name : ""
            property string subtitleText: !notice ? ""
                : notice.subtitleKey.length > 0 ? SettingsText.text(notice.subtitleKey, SettingsText.localeName)
                : notice.subtitle
            property string iconName: notice ? notice.iconName : ""
            property string symbolName: notice ? notice.symbolName : "externaldrive.fill"
            property bool showsEjectButton: notice ? notice.showsEjectButton : false

            function leave() {
                // Assigned to themselves, the bindings end and the values stay.
                driveName = driveName
                subtitleText = subtitleText
                iconName = iconName
                symbolName = symbolName
                showsEjectButton = showsEjectButton
                entering.stop()
                if (MotionPreferences.reduceMotion)
                    contentRow.destroy()
                else
                    leaving.start()
            }

            objectName: "externalDriveRow-" + identity
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: view.isDynamicIsland ? 19 : 40
            anchors.rightMargin: view.isDynamicIsland ? 15 : 35
            anchors.bottomMargin: view.isDynamicIsland ? 19 : 15
            height: 45
            opacity: MotionPreferences.reduceMotion ? 1 : 0
            blur: MotionPreferences.reduceMotion ? 0 : 20

            Component.onCompleted: if (!MotionPreferences.reduceMotion) entering.start()

            ParallelAnimation {
                id: entering
                NumberAnimation {
                    target: contentRow; property: "opacity"; to: 1
                    duration: view.swapCurve.duration; easing: view.swapCurve.easing
                }
                NumberAnimation {
                    target: contentRow; property: "blur"; to: 0
                    duration: view.swapCurve.duration; easing: view.swapCurve.easing
                }
            }
            SequentialAnimation {
                id: leaving
                ParallelAnimation {
                    NumberAnimation {
                        target: contentRow; property: "opacity"; to: 0
                        duration: view.swapCurve.duration; easing: view.swapCurve.easing
                    }
                    NumberAnimation {
                        target: contentRow; property: "blur"; to: 20
                        duration: view.swapCurve.duration; easing: view.swapCurve.easing
                    }
                }
                ScriptAction { script: contentRow.destroy() }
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
                    source: contentRow.iconName.length > 0
                        ? "image://themeIcon/" + encodeURIComponent(contentRow.iconName) : ""
                }
                SymbolImage {
                    objectName: "externalDriveSymbol"
                    visible: !driveImage.visible
                    anchors.centerIn: parent
                    symbolName: contentRow.symbolName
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
                    text: contentRow.driveName
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "externalDriveSubtitle"
                    visible: contentRow.subtitleText.length > 0
                    width: parent.width
                    text: contentRow.subtitleText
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
                visible: contentRow.showsEjectButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 45
                height: 45
                Accessible.name: SettingsText.text("externalDrives.eject", SettingsText.localeName)
                // A leaving row's event may be gone.
                onClicked: if (contentRow.notice) contentRow.notice.eject()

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
}
