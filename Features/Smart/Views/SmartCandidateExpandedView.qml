pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Gestures
import Larkspire.Features.Smart

// The expanded Smart candidate: symbol tile, title and detail line, up to
// three action buttons, the home and dismiss buttons. A destructive action
// asks for confirmation first; the question goes away after 6 seconds, when
// it is cancelled, or when another candidate takes the view.
Item {
    id: view
    objectName: "smartCandidateExpandedView"

    property SmartCandidateChoices model
    property string eventID
    property string title
    property string detailText
    property var actions: []
    property color tint: "white"
    property string iconName
    property bool showsHomeButton: false

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property var visibleActions: view.actions.slice(0, 3)
    // The position of the action waiting for confirmation, -1 when none waits.
    property int pendingIndex: -1
    readonly property var pendingAction: pendingIndex >= 0 && pendingIndex < actions.length ? actions[pendingIndex] : null

    function press(index) {
        if (view.actions[index].isDestructive) {
            view.pendingIndex = index
            confirmationTimeout.restart()
        } else if (view.model) {
            view.model.choose(index)
        }
    }
    function confirm() {
        const index = view.pendingIndex
        view.pendingIndex = -1
        if (view.model)
            view.model.choose(index)
    }
    function cancelConfirmation() {
        view.pendingIndex = -1
    }
    function openHome() {
        if (view.model)
            view.model.openHome()
    }

    onEventIDChanged: view.pendingIndex = -1
    onPendingIndexChanged: {
        if (view.pendingIndex < 0)
            confirmationTimeout.stop()
    }

    Timer {
        id: confirmationTimeout

        objectName: "confirmationTimeout"
        interval: 6000
        onTriggered: view.pendingIndex = -1
    }

    // The whole rectangle takes pointer input, empty parts included.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    NotchHorizontalSwipeArea {
        objectName: "smartCandidateSwipe"
        anchors.fill: parent
        isSwipeEnabled: view.showsHomeButton && view.pendingIndex < 0
        onSwipedForward: view.openHome()
        onSwipedBack: view.openHome()
    }

    Row {
        id: mainRow

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 14 : 32
        anchors.rightMargin: view.isDynamicIsland ? 18 : 38
        anchors.bottomMargin: view.isDynamicIsland ? 14 : 12
        height: 44
        spacing: 12

        Rectangle {
            id: tile

            width: 44
            height: 44
            radius: 12
            color: Qt.rgba(view.tint.r, view.tint.g, view.tint.b, 0.18)

            SymbolImage {
                anchors.centerIn: parent
                symbolName: view.iconName
                fallbackSymbolName: "sparkles"
                pointSize: 20
                semibold: true
                color: view.tint
            }
        }

        Column {
            width: Math.max(0, mainRow.width - tile.width - buttons.width - 2 * mainRow.spacing - 10)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "smartCandidateTitle"
                width: parent.width
                text: view.title
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                font.weight: Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "smartCandidateDetail"
                width: parent.width
                text: view.detailText
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
        }

        Item {
            id: buttons

            width: view.pendingIndex < 0 ? actionRow.implicitWidth : confirmationRow.implicitWidth
            height: 44
            anchors.verticalCenter: parent.verticalCenter

            Row {
                id: actionRow

                objectName: "smartCandidateActionRow"
                anchors.right: parent.right
                spacing: 4
                visible: opacity > 0
                opacity: view.pendingIndex < 0 ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

                Repeater {
                    model: view.visibleActions

                    delegate: Item {
                        id: actionButton

                        required property var modelData
                        required property int index

                        objectName: "smart.candidate.action." + modelData.id
                        width: 44
                        height: 44
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.title
                        Accessible.onPressAction: view.press(actionButton.index)

                        SymbolImage {
                            anchors.centerIn: parent
                            symbolName: actionButton.modelData.symbol
                            fallbackSymbolName: "arrow.up.right"
                            pointSize: 17
                            semibold: true
                            color: actionButton.modelData.isDestructive ? "#FF453A" : "white"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: view.press(actionButton.index)
                        }
                    }
                }

                SmartCandidateRoundButton {
                    objectName: "smart.candidate.home"
                    visible: view.showsHomeButton
                    symbolName: "house.fill"
                    label: SettingsText.text("shelf.openHome", SettingsText.localeName)
                    toolTip: label
                    toolTipClearOf: view
                    onClicked: view.openHome()
                }

                SmartCandidateRoundButton {
                    objectName: "smart.candidate.dismiss"
                    symbolName: "xmark"
                    label: SettingsText.text("Dismiss", SettingsText.localeName)
                    onClicked: {
                        if (view.model)
                            view.model.dismiss()
                    }
                }
            }

            Row {
                id: confirmationRow

                objectName: "smartCandidateConfirmationRow"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                visible: opacity > 0
                opacity: view.pendingIndex < 0 ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

                SmartCandidateCapsuleButton {
                    objectName: "smart.candidate.confirm.cancel"
                    text: SettingsText.text("Cancel", SettingsText.localeName)
                    textColor: Qt.rgba(1, 1, 1, 0.85)
                    fill: Qt.rgba(1, 1, 1, 0.12)
                    onClicked: view.cancelConfirmation()
                }
                SmartCandidateCapsuleButton {
                    objectName: "smart.candidate.confirm." + (view.pendingAction ? view.pendingAction.id : "")
                    text: view.pendingAction ? view.pendingAction.title : ""
                    hint: SettingsText.text("Confirms this action.", SettingsText.localeName)
                    textColor: "white"
                    fill: Qt.rgba(1, 0.271, 0.227, 0.85)
                    onClicked: view.confirm()
                }
            }
        }
    }
}
