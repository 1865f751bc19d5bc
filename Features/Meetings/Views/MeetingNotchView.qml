import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Meetings

// The compact call activity: the app's icon and the call's running time left
// of the camera housing, the camera sign and the microphone on the right. The
// pill form shows no running time. Read as one element by accessibility.
Item {
    id: root

    property MeetingsViewModel model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property bool hasCall: model !== null && model.hasCall

    objectName: "meetingNotchView"
    Accessible.role: Accessible.StaticText
    Accessible.name: model ? model.accessibilityText : ""

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: (root.isDynamicIsland ? 6 : 12) * root.notchScale
        anchors.rightMargin: (root.isDynamicIsland ? 7 : 14) * root.notchScale
        spacing: 6
        visible: root.hasCall

        MeetingAppIcon {
            objectName: "compactAppIcon"
            Layout.alignment: Qt.AlignVCenter
            model: root.model
            size: root.isDynamicIsland ? 16 : 19
        }
        MeetingDuration {
            objectName: "compactDuration"
            Layout.alignment: Qt.AlignVCenter
            visible: !root.isDynamicIsland
            model: root.model
            sinceMs: root.model ? root.model.startedAtMs : 0
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: "#34C759"
        }
        Item { Layout.fillWidth: true }
        SymbolImage {
            objectName: "compactCamera"
            Layout.alignment: Qt.AlignVCenter
            visible: root.model !== null && root.model.isCameraOn
            symbolName: "video.fill"
            pointSize: 11
            semibold: true
            color: "#34C759"
        }
        MeetingMicrophoneGlyph {
            objectName: "compactMicrophone"
            Layout.alignment: Qt.AlignVCenter
            isMuted: root.model !== null && root.model.isMicrophoneMuted
            size: root.isDynamicIsland ? 13 : 14
        }
    }
}
