import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.FileConverter

// The converter's home page: one dashed tile at the bottom that reads "Click
// to select file". A click collapses the notch and then opens the open
// dialog; the chosen file shows as the converter's activity. Disabled while a
// conversion runs. The page shows neither the chosen file nor the status.
Item {
    id: view

    property FileConverterPanelActions model
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isConverting: model && model.converter ? model.converter.status === "converting" : false

    objectName: "fileConverterHomePageView"

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        anchors.bottomMargin: 1

        Item { Layout.fillHeight: true }

        PressableButton {
            objectName: "emptyStateDropRow"
            Layout.fillWidth: true
            implicitHeight: 110
            enabled: !view.isConverting
            Accessible.name: "Click to select file"
            onClicked: view.model.chooseFile()

            background: Rectangle {
                radius: view.isDynamicIsland ? 24 : 34
                color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
                Canvas {
                    readonly property real cornerRadius: parent.radius
                    anchors.fill: parent
                    onWidthChanged: requestPaint()
                    onHeightChanged: requestPaint()
                    onCornerRadiusChanged: requestPaint()
                    onPaint: {
                        const context = getContext("2d")
                        context.reset()
                        context.strokeStyle = Qt.rgba(0.5, 0.5, 0.5, 0.6)
                        context.lineWidth = 2
                        context.lineCap = "round"
                        context.lineJoin = "round"
                        context.miterLimit = 10
                        // In line widths: 10 points drawn, 10 blank.
                        context.setLineDash([5, 5])
                        context.beginPath()
                        context.roundedRect(1, 1, width - 2, height - 2, cornerRadius, cornerRadius)
                        context.stroke()
                    }
                }
            }
            contentItem: Item {
                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 10
                    SymbolImage {
                        Layout.alignment: Qt.AlignHCenter
                        symbolName: "arrow.triangle.2.circlepath"
                        pointSize: 30
                        semibold: true
                        color: "white"
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Click to select file"
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
    }
}
