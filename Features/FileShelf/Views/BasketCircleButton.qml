import QtQuick
import Larkspire.UIKit

// One of the basket header's round buttons: a symbol over a faint circle, its
// text key as tooltip and accessible name.
Item {
    id: button

    required property string symbolName
    required property string helpText

    signal clicked

    implicitWidth: 28
    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: helpText
    Accessible.onPressAction: button.clicked()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    SymbolImage {
        anchors.centerIn: parent
        symbolName: button.symbolName
        pointSize: 12
        semibold: true
        color: Qt.rgba(1, 1, 1, 0.8)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
    BasketToolTip {
        shown: area.containsMouse
        text: button.helpText
    }
}
