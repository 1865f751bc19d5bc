import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The card face of a lock activity style: the pill with the lock at its
// leading end and, enlarged, the word at the trailing end; shrunk a little
// while not selected.
Item {
    id: face

    // What the picker hands each face.
    required property var option
    required property bool isSelected
    property bool showsStroke: true

    anchors.centerIn: parent
    implicitWidth: 160
    implicitHeight: 30
    width: implicitWidth
    height: implicitHeight
    scale: isSelected ? 1.0 : 0.97

    Rectangle {
        width: 160
        height: 30
        anchors.centerIn: parent
        radius: height / 2
        color: "black"
        border.width: 1
        border.color: face.showsStroke ? Qt.rgba(1, 1, 1, 0.2) : "transparent"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8
            SymbolImage {
                symbolName: "lock.fill"
                pointSize: 14
                semibold: true
                color: Qt.rgba(1, 1, 1, 0.8)
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "lockStylePreviewWord"
                visible: String(face.option) === "enlarged"
                text: "Locked"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Qt.rgba(1, 1, 1, 0.8)
            }
        }
    }
}
