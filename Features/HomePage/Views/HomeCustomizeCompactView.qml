import QtQuick
import Larkspire.UIKit
import Larkspire.Features.HomePage

// The collapsed notch while customise mode runs: a grid symbol at its trailing edge.
Item {
    property HomeCustomizeModel model: null

    SymbolImage {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        symbolName: "square.grid.2x2"
        pointSize: 13
        semibold: true
        color: Qt.rgba(1, 1, 1, 0.8)
    }
}
