pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Features.QuickActions

// A row of round buttons that send the host's files on: AirDrop, Mail,
// Messages, iCloud Drive, and "more" (the share picker). An action that
// cannot run on the files is dimmed and cannot be pressed; the last action
// that ran shows a check mark, a running copy a spinner, and a copy or a
// failure a one-line message after the buttons.
Row {
    id: bar
    objectName: "quickActionsBar"

    property QuickActionsBarModel model
    property real buttonSize: 30

    readonly property var actions: [
        { id: "airDrop", tint: "#0A84FF", symbol: "" },
        { id: "mail", tint: "#32ADE6", symbol: "envelope.fill" },
        { id: "messages", tint: "#34C759", symbol: "message.fill" },
        { id: "iCloudDrive", tint: "#5856D6", symbol: "icloud.and.arrow.up.fill" }
    ]

    spacing: 6

    Repeater {
        model: bar.actions
        delegate: Item {
            id: button
            required property var modelData
            readonly property string action: modelData.id
            readonly property bool isDone: bar.model !== null && bar.model.done === action
            readonly property bool isWorking: bar.model !== null && bar.model.working === action
            readonly property bool isPerformable: bar.model !== null && bar.model.canPerform(action, bar.model.revision)
            readonly property bool isEnabled: isPerformable && bar.model.working === ""

            objectName: "quickAction_" + action
            width: bar.buttonSize
            height: bar.buttonSize
            opacity: isPerformable ? 1 : 0.35
            Accessible.role: Accessible.Button
            Accessible.name: SettingsText.text("quickActions." + action, SettingsText.localeName)

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: button.modelData.tint
                opacity: button.isDone ? 0.9 : 0.28
            }
            Image {
                anchors.centerIn: parent
                visible: button.modelData.symbol === "" && !button.isDone && !button.isWorking
                width: bar.buttonSize * 0.6
                height: width
                source: visible ? "qrc:/Larkspire/UIKit/Images/airdrop.white.svg" : ""
                sourceSize.width: width * 2
                sourceSize.height: height * 2
                fillMode: Image.PreserveAspectFit
            }
            SymbolImage {
                anchors.centerIn: parent
                visible: (button.modelData.symbol !== "" || button.isDone) && !button.isWorking
                symbolName: button.isDone ? "checkmark" : button.modelData.symbol
                pointSize: bar.buttonSize * 0.5
                semibold: true
                color: "white"
            }
            SymbolImage {
                objectName: "quickActionSpinner"
                anchors.centerIn: parent
                visible: button.isWorking
                symbolName: "arrow.clockwise"
                pointSize: bar.buttonSize * 0.45
                color: "white"
                RotationAnimation on rotation {
                    running: button.isWorking
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: button.isEnabled
                cursorShape: Qt.PointingHandCursor
                onClicked: bar.model.run(button.action)
            }
        }
    }

    // The share picker: there is none here, so it stays unavailable.
    Item {
        objectName: "quickAction_more"
        width: bar.buttonSize
        height: bar.buttonSize
        enabled: bar.model !== null && bar.model.isSharePickerAvailable
        opacity: enabled ? 1 : 0.35
        Accessible.role: Accessible.Button
        Accessible.name: SettingsText.text("quickActions.more", SettingsText.localeName)

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.14)
        }
        SymbolImage {
            anchors.centerIn: parent
            symbolName: "ellipsis"
            pointSize: bar.buttonSize * 0.5
            semibold: true
            color: "white"
        }
    }

    Text {
        objectName: "quickActionsMessage"
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        text: bar.model !== null ? bar.model.message : ""
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.Medium
        color: Qt.rgba(1, 1, 1, 0.7)
        maximumLineCount: 1
        elide: Text.ElideRight
        width: Math.min(implicitWidth, 160)
    }
}
