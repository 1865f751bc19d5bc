import QtQuick
import Larkspire.UIKit

// A small round button of the expanded Smart candidate (home, dismiss): the
// symbol in a faint circle inside a 32 x 44 frame that takes the press. With
// a `toolTip`, resting the pointer on it shows that text below the panel
// (`toolTipClearOf`).
Item {
    id: button

    property string symbolName
    property string label
    property string toolTip
    property Item toolTipClearOf: button

    signal clicked

    width: 32
    height: 44
    Accessible.role: Accessible.Button
    Accessible.name: button.label
    Accessible.onPressAction: button.clicked()

    Rectangle {
        anchors.centerIn: parent
        width: 24
        height: 24
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.12)

        SymbolImage {
            anchors.centerIn: parent
            symbolName: button.symbolName
            pointSize: 11
            semibold: true
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
    WindowToolTip {
        objectName: button.objectName + ".toolTip"
        owner: button
        clearOf: button.toolTipClearOf
        hovered: area.containsMouse && button.toolTip.length > 0
        text: button.toolTip
    }
}
