import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Larkspire.UIKit

// One card of the appearance choice: a small black capsule showing how the
// style looks on the notch, with the style's name under it. A click chooses it.
ColumnLayout {
    id: preview

    property string option
    property string caption
    property bool isSelected
    property bool showsStroke: true
    property bool usesDefaultStroke: false

    signal chosen()

    readonly property color indigo: "#5856D6"

    spacing: 6

    Rectangle {
        implicitWidth: 176
        implicitHeight: 72
        radius: 10
        color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
        border.width: preview.isSelected ? 2 : 1
        border.color: preview.isSelected ? preview.palette.highlight : Qt.rgba(0.5, 0.5, 0.5, 0.1)

        Rectangle {
            objectName: "capsule"
            anchors.centerIn: parent
            width: 160
            height: 30
            radius: 15
            color: "black"
            border.width: 1
            border.color: !preview.showsStroke ? "transparent"
                : preview.usesDefaultStroke ? Qt.rgba(1, 1, 1, 0.2)
                : Qt.rgba(preview.indigo.r, preview.indigo.g, preview.indigo.b, 0.3)
            scale: preview.isSelected ? 1.0 : 0.97

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 7
                anchors.rightMargin: 10

                SymbolImage {
                    symbolName: "moon.fill"
                    pointSize: 14
                    semibold: true
                    color: preview.indigo
                }
                Item {
                    Layout.fillWidth: true
                }
                Text {
                    visible: preview.option === "standard"
                    text: "On"
                    textFormat: Text.PlainText
                    color: Qt.rgba(preview.indigo.r, preview.indigo.g, preview.indigo.b, 0.8)
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: preview.chosen()
        }
    }

    Label {
        text: preview.caption
        font.pixelSize: 10
        color: preview.isSelected ? preview.palette.highlight : preview.palette.placeholderText
        Layout.alignment: Qt.AlignHCenter
    }
}
