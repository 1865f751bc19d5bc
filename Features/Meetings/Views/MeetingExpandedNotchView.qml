import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.Features.Meetings

// The expanded call panel: the app, whether it is a call or only uses the
// microphone, the running time, a mute button, the camera state and a button
// that brings the call's window forward. Empty once the call has ended.
Item {
    id: view

    property MeetingsViewModel model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property bool hasCall: model !== null && model.hasCall
    readonly property bool isMuted: model !== null && model.isMicrophoneMuted
    readonly property bool isCameraOn: model !== null && model.isCameraOn
    readonly property bool canMute: model !== null && model.canMute
    readonly property color green: "#34C759"
    readonly property var muteSpring: AnimationCurves.spring(0.3, 0.75)

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }

    objectName: "meetingExpandedNotchView"

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: view.isDynamicIsland ? 16 : 46 * view.notchScale
        anchors.leftMargin: view.isDynamicIsland ? 22 : 38
        anchors.rightMargin: view.isDynamicIsland ? 22 : 38
        anchors.bottomMargin: view.isDynamicIsland ? 16 : 12
        spacing: 12

        RowLayout {
            objectName: "headerRow"
            Layout.fillWidth: true
            visible: view.hasCall
            spacing: 8

            MeetingAppIcon {
                Layout.alignment: Qt.AlignVCenter
                model: view.model
                size: 22
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignVCenter
                spacing: 1

                Text {
                    objectName: "appName"
                    text: view.model ? view.model.appName : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: "white"
                }
                RowLayout {
                    spacing: 4

                    Rectangle {
                        Layout.alignment: Qt.AlignVCenter
                        implicitWidth: 6
                        implicitHeight: 6
                        radius: 3
                        color: view.green
                    }
                    Text {
                        objectName: "callSubtitle"
                        text: view.text(view.model && view.model.isCallApplication ? "meetings.inCall"
                                                                                   : "meetings.micInUse")
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.55)
                    }
                    Text {
                        text: "·"
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.55)
                    }
                    MeetingDuration {
                        objectName: "expandedDuration"
                        model: view.model
                        sinceMs: view.model ? view.model.startedAtMs : 0
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.55)
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            id: controlsRow

            objectName: "controlsRow"
            Layout.fillWidth: true
            visible: view.hasCall
            spacing: 10

            // Watched from the row: a disabled button sees no hover, yet its tooltip says why it is disabled.
            HoverHandler {
                id: controlsHover
            }
            WindowToolTip {
                objectName: "muteToolTip"
                owner: muteButton
                clearOf: view
                hovered: controlsHover.hovered
                    && muteButton.contains(muteButton.mapFromItem(controlsRow, controlsHover.point.position))
                text: view.text(view.canMute ? "meetings.mute.help" : "meetings.mute.unavailable")
            }

            PressableButton {
                id: muteButton

                objectName: "muteButton"
                implicitHeight: 34
                leftPadding: 14
                rightPadding: 14
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                enabled: view.canMute
                opacity: enabled ? (pressed ? pressedOpacity : 1) : 0.4
                Accessible.name: view.text(view.isMuted ? "meetings.unmute" : "meetings.mute")
                onClicked: view.model.toggleMute()
                background: Rectangle {
                    radius: height / 2
                    color: view.isMuted ? Qt.rgba(1, 0.23, 0.19, 0.85) : Qt.rgba(1, 1, 1, 0.14)

                    Behavior on color {
                        enabled: !MotionPreferences.reduceMotion
                        ColorAnimation {
                            duration: view.muteSpring.duration
                            easing: view.muteSpring.easing
                        }
                    }
                }
                contentItem: RowLayout {
                    spacing: 7

                    MeetingMicrophoneGlyph {
                        Layout.alignment: Qt.AlignVCenter
                        isMuted: view.isMuted
                        size: 14
                    }
                    Text {
                        objectName: "muteLabel"
                        Layout.alignment: Qt.AlignVCenter
                        text: view.text(view.isMuted ? "meetings.unmute" : "meetings.mute")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
            Rectangle {
                objectName: "cameraPill"
                implicitHeight: 34
                implicitWidth: cameraRow.implicitWidth + 24
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.07)
                Accessible.role: Accessible.StaticText
                Accessible.name: cameraText.text

                RowLayout {
                    id: cameraRow

                    anchors.centerIn: parent
                    spacing: 6

                    SymbolImage {
                        Layout.alignment: Qt.AlignVCenter
                        symbolName: view.isCameraOn ? "video.fill" : "video.slash.fill"
                        pointSize: 12
                        semibold: true
                        color: view.isCameraOn ? view.green : Qt.rgba(1, 1, 1, 0.55)
                    }
                    Text {
                        id: cameraText

                        objectName: "cameraText"
                        Layout.alignment: Qt.AlignVCenter
                        text: view.text(view.isCameraOn ? "meetings.cameraOn" : "meetings.cameraOff")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: view.isCameraOn ? view.green : Qt.rgba(1, 1, 1, 0.55)
                    }
                }
            }
            Item { Layout.fillWidth: true }
            PressableButton {
                objectName: "showCallButton"
                implicitHeight: 34
                leftPadding: 12
                rightPadding: 12
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                Accessible.name: view.text("meetings.showCall")
                onClicked: view.model.showCall()
                background: Rectangle {
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                contentItem: RowLayout {
                    spacing: 5

                    SymbolImage {
                        Layout.alignment: Qt.AlignVCenter
                        symbolName: "macwindow"
                        pointSize: 11
                        semibold: true
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                    Text {
                        objectName: "showCallLabel"
                        Layout.alignment: Qt.AlignVCenter
                        text: view.text("meetings.showCall")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
