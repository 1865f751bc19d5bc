import QtQuick
import Larkspire.UIKit

// A round 45-point symbol button of the timer views.
PrimaryButton {
    id: button

    property string symbolName
    property color symbolColor: "white"
    property bool semibold: true

    maximumWidth: 45
    maximumHeight: 45
    implicitWidth: 45
    foregroundColor: "white"

    contentItem: SymbolImage {
        symbolName: button.symbolName
        pointSize: 20
        semibold: button.semibold
        color: button.symbolColor
    }
}
