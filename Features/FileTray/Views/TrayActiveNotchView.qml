import QtQuick
import Larkspire.UIKit
import Larkspire.Features.FileTray

// The compact tray activity: the tray symbol on the leading side of the
// camera housing, the number of files on the trailing side, in equal-width
// digits without grouping.
Item {
    id: view
    objectName: "trayActiveNotchView"

    property FileTrayPanelModel model

    readonly property real notchScale: NotchEnvironment.notchScale > 0 ? NotchEnvironment.notchScale : 1
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    Accessible.role: Accessible.StaticText
    Accessible.name: count.text

    SymbolImage {
        objectName: "trayActiveSymbol"
        anchors.left: parent.left
        anchors.leftMargin: (view.isDynamicIsland ? 5 : 14) * view.notchScale
        anchors.verticalCenter: parent.verticalCenter
        symbolName: "tray.full.fill"
        pointSize: 12
        semibold: true
        color: "white"
    }

    Text {
        id: count
        objectName: "trayActiveCount"
        anchors.right: parent.right
        anchors.rightMargin: (view.isDynamicIsland ? 8 : 14) * view.notchScale
        anchors.verticalCenter: parent.verticalCenter
        text: view.model ? String(view.model.count) : "0"
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Medium
        font.family: "monospace"
        color: "white"
    }
}
