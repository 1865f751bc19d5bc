import QtQuick
import Larkspire.UIKit

// The tray's drop zone: a dashed rounded target with the tray's symbol and
// title at its leading edge, filled while a drag hovers it. The outline,
// symbol and title never change.
Item {
    id: zone
    objectName: "trayDropZone"

    property bool isTargeted: false

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: zone.isTargeted ? Qt.rgba(1, 1, 1, 0.3) : "transparent"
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
