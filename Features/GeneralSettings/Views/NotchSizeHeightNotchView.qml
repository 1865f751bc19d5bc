import QtQuick
import Larkspire.UIKit

// The height preview: an up-and-down chevron and the height, in the 70 points
// the notch grows sideways; it follows the setting as it moves.
Item {
    id: view
    objectName: "notchSizeHeightNotchView"

    // The application settings store; its sizes are 64-bit integers, which QML reads as numbers.
    property var model: null

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    Item {
        anchors.fill: parent
        anchors.leftMargin: (view.isDynamicIsland ? 8 : 16) * view.scale_
        anchors.rightMargin: (view.isDynamicIsland ? 8 : 16) * view.scale_

        SymbolImage {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            symbolName: "chevron.up.chevron.down"
            pointSize: 18
            color: "white"
        }
        AnimatedLevelText {
            objectName: "notchSizeValue"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: view.model !== null ? view.model.notchHeight : 0
            fractionLength: 0
            fontSize: view.isDynamicIsland ? 16 : 18
            color: Qt.rgba(1, 1, 1, 0.8)
        }
    }
}
