import QtQuick
import Larkspire.UIKit

// The collapsed Smart candidate: the module's symbol left of the camera
// housing, the short label right of it. No controls.
Item {
    id: view
    objectName: "smartCandidateCompactView"

    property QtObject model
    property string label
    property color tint: "white"
    property string iconName

    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    Accessible.role: Accessible.StaticText
    Accessible.name: view.label

    Row {
        id: row

        anchors.fill: parent
        anchors.leftMargin: (view.isDynamicIsland ? 12 : 22) * view.scale_
        anchors.rightMargin: (view.isDynamicIsland ? 14 : 24) * view.scale_
        anchors.bottomMargin: 2

        SymbolImage {
            id: symbol

            objectName: "smartCandidateSymbol"
            height: row.height
            symbolName: view.iconName
            fallbackSymbolName: "sparkles"
            pointSize: view.isDynamicIsland ? 13 : 15
            semibold: true
            color: view.tint
        }

        Item {
            width: Math.max(8, row.width - symbol.width - label.width)
            height: 1
        }

        Text {
            id: label

            objectName: "smartCandidateLabel"
            height: row.height
            verticalAlignment: Text.AlignVCenter
            text: view.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.Medium
            maximumLineCount: 1
        }
    }
}
