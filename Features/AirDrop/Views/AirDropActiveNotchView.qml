import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.AirDrop
import Larkspire.Features.FileTray

// The share in the collapsed notch: the pulsing AirDrop icon on the leading
// side, and on the trailing side the spinning ring while it runs, a blue
// check mark once shared or a red warning once it failed.
Item {
    id: view
    objectName: "airDropActiveNotchView"

    property AirDropNotchViewModel model
    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property string status: model !== null ? model.transferStatus : ""

    Item {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: (view.isDynamicIsland ? 3 : 13) * view.notchScale
        anchors.verticalCenter: parent.verticalCenter
        width: view.isDynamicIsland ? 20 : 25
        height: width

        Rectangle {
            id: pulse
            objectName: "airDropActivePulse"
            anchors.fill: parent
            radius: view.isDynamicIsland ? 20 : 6
            // Swings between 0.7 and 1.0; stays at 0.7 with reduced motion.
            property real level: 0.7
            color: Qt.rgba(0, 0.478, 1, 0.3)
            opacity: level
            SequentialAnimation {
                running: !MotionPreferences.reduceMotion
                loops: Animation.Infinite
                NumberAnimation { target: pulse; property: "level"; from: 0.7; to: 1.0; duration: 1000; easing.type: Easing.InOutQuad }
                NumberAnimation { target: pulse; property: "level"; from: 1.0; to: 0.7; duration: 1000; easing.type: Easing.InOutQuad }
            }
        }
        AirDropGlyph {
            anchors.centerIn: parent
            width: view.isDynamicIsland ? 16 : 18
            height: width
        }
    }

    Item {
        anchors.right: parent.right
        anchors.rightMargin: (view.isDynamicIsland ? 4 : 12) * view.notchScale
        anchors.verticalCenter: parent.verticalCenter
        width: view.isDynamicIsland ? 16 : 22
        height: width

        AirDropTransferProgressRingView {
            objectName: "airDropActiveRing"
            anchors.centerIn: parent
            visible: view.status === "transferring"
            size: view.isDynamicIsland ? 16 : 20
            lineWidth: view.isDynamicIsland ? 2 : 2.5
            stopSquareSize: view.isDynamicIsland ? 5 : 7
        }
        SymbolImage {
            objectName: "airDropActiveResult"
            anchors.centerIn: parent
            visible: view.status === "completed" || view.status === "failed"
            symbolName: view.status === "failed" ? "exclamationmark.circle.fill" : "checkmark.circle.fill"
            pointSize: view.isDynamicIsland ? 14 : 20
            semibold: true
            color: view.status === "failed" ? "#FF3B30" : "#0A84FF"
        }
    }
}
