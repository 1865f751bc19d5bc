import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The face of one card of the Focus appearance picker: a small black capsule
// showing how the style (`option`) looks on the notch, a little smaller while
// the card is not selected. Its outline follows the notch's outline settings.
Item {
    id: preview

    required property var option
    required property bool isSelected
    property bool showsStroke: true
    property bool usesDefaultStroke: false

    readonly property color indigo: "#5856D6"

    anchors.centerIn: parent
    implicitWidth: 160
    implicitHeight: 30

    Rectangle {
        objectName: "capsule"
        anchors.fill: parent
        radius: height / 2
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
}
