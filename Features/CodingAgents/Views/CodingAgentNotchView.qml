import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.CodingAgents

// The compact coding-agents activity: the first session's agent badge left
// of the camera housing, its phase on the right, with the number of sessions
// before it when there are several. Read as one element by accessibility.
Item {
    id: root

    property CodingAgentsViewModel model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property var session: model ? model.primarySession : ({})
    readonly property bool hasSession: model !== null && model.sessionCount > 0

    objectName: "codingAgentNotchView"
    Accessible.role: Accessible.StaticText
    Accessible.name: model ? model.accessibilityText : ""

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: (root.isDynamicIsland ? 6 : 12) * root.notchScale
        anchors.rightMargin: (root.isDynamicIsland ? 6 : 14) * root.notchScale
        visible: root.hasSession

        CodingAgentBadge {
            objectName: "compactBadge"
            Layout.alignment: Qt.AlignVCenter
            tool: root.session.tool ?? ""
            size: root.isDynamicIsland ? 16 : 20
            accentColor: root.session.accentColor ?? "orange"
            iconSource: root.model && root.hasSession ? root.model.iconSource(root.session.tool) : ""
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 5

            Text {
                objectName: "sessionCount"
                visible: root.model !== null && root.model.sessionCount >= 2
                text: root.model ? String(root.model.sessionCount) : ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.6)
            }
            CodingAgentPhaseIndicator {
                objectName: "compactIndicator"
                isFinished: root.session.isFinished ?? false
                tint: root.session.accentColor ?? "white"
                size: root.isDynamicIsland ? 14 : 17
            }
        }
    }
}
