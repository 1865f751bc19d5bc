import QtQuick
import Larkspire.UIKit

// The width preview: the width between two chevrons, at the bottom of the
// 40 points the notch grows downwards; it follows the setting as it moves.
Item {
    id: view
    objectName: "notchSizeWidthNotchView"

    // The application settings store; its sizes are 64-bit integers, which QML reads as numbers.
    property var model: null

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.leftMargin: (view.isDynamicIsland ? 12 : 14) * view.scale_
        anchors.rightMargin: (view.isDynamicIsland ? 12 : 14) * view.scale_
        height: value.height

        SymbolImage {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            symbolName: "chevron.left"
            pointSize: 18
            color: "white"
        }
        AnimatedLevelText {
            id: value
            objectName: "notchSizeValue"
            anchors.centerIn: parent
            value: view.model !== null ? view.model.notchWidth : 0
            fractionLength: 0
            fontSize: view.isDynamicIsland ? 16 : 18
            color: Qt.rgba(1, 1, 1, 0.8)
        }
        SymbolImage {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            symbolName: "chevron.right"
            pointSize: 18
            color: "white"
        }
    }
}
