pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Larkspire.UIKit
import Larkspire.Motion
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

    readonly property var change: AnimationCurves.easeOut(0.18)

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
            ToolTip.visible: hover.hovered
            ToolTip.delay: 600
            ToolTip.text: Accessible.name

            HoverHandler {
                id: hover
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: button.modelData.tint
                opacity: button.isDone ? 0.9 : 0.28
                Behavior on opacity {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { duration: bar.change.duration; easing: bar.change.easing }
                }
            }
            // The icon and the check mark cross-fade as the check mark comes and goes;
            // the spinner takes their place at once while the copy runs.
            Image {
                anchors.centerIn: parent
                visible: button.modelData.symbol === "" && !button.isWorking && opacity > 0
                opacity: button.isDone ? 0 : 1
                width: bar.buttonSize * 0.6
                height: width
                source: button.modelData.symbol === "" ? "qrc:/Larkspire/UIKit/Images/airdrop.white.svg" : ""
                sourceSize.width: width * 2
                sourceSize.height: height * 2
                fillMode: Image.PreserveAspectFit
                Behavior on opacity {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { duration: bar.change.duration; easing: bar.change.easing }
                }
            }
            SymbolImage {
                objectName: "quickActionSymbol"
                anchors.centerIn: parent
                visible: button.modelData.symbol !== "" && !button.isWorking && opacity > 0
                opacity: button.isDone ? 0 : 1
                symbolName: button.modelData.symbol
                pointSize: bar.buttonSize * 0.5
                semibold: true
                color: "white"
                Behavior on opacity {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { duration: bar.change.duration; easing: bar.change.easing }
                }
            }
            SymbolImage {
                objectName: "quickActionCheckMark"
                anchors.centerIn: parent
                visible: !button.isWorking && opacity > 0
                opacity: button.isDone ? 1 : 0
                symbolName: "checkmark"
                pointSize: bar.buttonSize * 0.5
                bold: true
                color: "white"
                Behavior on opacity {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { duration: bar.change.duration; easing: bar.change.easing }
                }
            }
            BusyIndicator {
                objectName: "quickActionSpinner"
                anchors.centerIn: parent
                // The smallest control size, in the buttons' white.
                implicitWidth: 12
                implicitHeight: 12
                padding: 0
                palette.dark: "white"
                visible: button.isWorking
                running: button.isWorking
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
        ToolTip.visible: moreHover.hovered
        ToolTip.delay: 600
        ToolTip.text: Accessible.name

        HoverHandler {
            id: moreHover
        }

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

    // Fades in and out; it keeps its text while it fades out.
    Text {
        id: message

        readonly property string current: bar.model !== null ? bar.model.message : ""

        objectName: "quickActionsMessage"
        anchors.verticalCenter: parent.verticalCenter
        visible: opacity > 0
        opacity: current.length > 0 ? 1 : 0
        onCurrentChanged: if (current.length > 0) text = current
        Component.onCompleted: text = current
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.Medium
        color: Qt.rgba(1, 1, 1, 0.7)
        maximumLineCount: 1
        elide: Text.ElideRight
        width: Math.min(implicitWidth, 160)

        Behavior on opacity {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: bar.change.duration; easing: bar.change.easing }
        }
    }
}
