import QtQuick
import Larkspire.UIKit
import Larkspire.Features.FileTray

// The tray's drop zone while files are dragged towards the notch: a dashed
// rounded target at the bottom of the notch, at most 90 points high, with the
// tray's symbol and title at its leading edge.
Item {
    id: view
    objectName: "trayNotchView"

    property FileTrayPanelModel model
    // A drag hovers the zone.
    property bool isTargeted: false

    Item {
        id: zone
        objectName: "trayDropZone"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        anchors.bottomMargin: 12
        height: Math.min(90, Math.max(0, parent.height - 24))

        Rectangle {
            anchors.fill: parent
            radius: 18
            color: view.isTargeted ? Qt.rgba(1, 1, 1, 0.3) : "transparent"
        }

        Canvas {
            id: outline
            anchors.fill: parent
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const context = getContext("2d")
                context.reset()
                context.strokeStyle = Qt.rgba(1, 1, 1, 0.4)
                context.lineWidth = 2
                context.lineCap = "round"
                context.lineJoin = "round"
                // In line widths: 12 points drawn, 6 blank.
                context.setLineDash([6, 3])
                const r = 18
                const w = width - 2
                const h = height - 2
                context.beginPath()
                context.roundedRect(1, 1, w, h, r, r)
                context.stroke()
            }
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            Column {
                spacing: 4
                SymbolImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 28
                    height: 28
                    symbolName: "tray.full.fill"
                    pointSize: 22
                    color: "white"
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Tray"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: "white"
                }
            }
        }
    }
}
