import QtQuick
import QtQuick.Controls.Basic as Controls
import Larkspire.UIKit
import Larkspire.Features.Timer

// The end of the local timer: its title in orange, a restart button (when
// the timer can restart) and a close button. The alert stops on either button
// and whenever the view goes, however the item left the notch.
Item {
    id: view

    property TimerFinishedActions model
    property TimerSoundPlayer soundPlayer
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    objectName: "timerFinishedNotchView"

    Component.onDestruction: {
        if (view.soundPlayer)
            view.soundPlayer.stop()
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 18 : 38
        anchors.rightMargin: view.isDynamicIsland ? 14 : 32
        anchors.bottomMargin: view.isDynamicIsland ? 14 : 12
        height: 45

        Text {
            objectName: "timerFinishedTitle"
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            // Shrinks rather than running under the buttons where the font is wide.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            elide: Text.ElideRight
            text: view.model ? view.model.title : ""
            textFormat: Text.PlainText
            color: "#FF9500"
            font.pixelSize: 23
            font.weight: Font.DemiBold
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            TimerSymbolButton {
                objectName: "timerRestartButton"
                visible: view.model ? view.model.canRestart : false
                symbolName: "arrow.clockwise"
                symbolColor: "#FF9500"
                backgroundColor: Qt.rgba(1, 0.584, 0, 0.3)
                Accessible.name: view.model ? view.model.restartTitle : ""
                Controls.ToolTip.text: view.model ? view.model.restartTitle : ""
                Controls.ToolTip.visible: hovered
                onClicked: if (view.model) view.model.restart()
            }
            TimerSymbolButton {
                objectName: "timerCloseButton"
                symbolName: "xmark"
                symbolColor: Qt.rgba(1, 1, 1, 0.9)
                backgroundColor: Qt.rgba(0.557, 0.557, 0.576, 0.3)
                onClicked: if (view.model) view.model.dismiss()
            }
        }
    }
}
