import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.LockScreen

// The lock activity in the widened notch: the closed lock while locked or
// preparing to lock, the open one once unlocked, and in the enlarged style the
// word at the trailing edge.
Item {
    id: root

    property LockScreenManager model
    property string style: "compact"

    readonly property real notchScale: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool showsLocked: root.model !== null && (root.model.isLocked || root.model.isPreparingLock)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.notchScale * (root.isDynamicIsland ? 6 : 14)
        anchors.rightMargin: root.notchScale * (root.isDynamicIsland ? 8 : 14)

        SymbolImage {
            objectName: "lockScreenGlyph"
            symbolName: root.showsLocked ? "lock.fill" : "lock.open.fill"
            pointSize: root.isDynamicIsland ? 14 : 16
            semibold: true
            color: "white"
        }

        Item {
            Layout.fillWidth: true
        }

        Text {
            objectName: "lockScreenWord"
            visible: root.style === "enlarged"
            text: root.showsLocked ? "Locked" : "Unlocked"
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "white"
        }
    }
}
