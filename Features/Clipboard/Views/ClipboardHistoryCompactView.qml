import QtQuick
import Larkspire.UIKit

// The collapsed history panel: a small clipboard symbol at the right of the notch.
Item {
    id: view
    objectName: "clipboardHistoryCompactView"

    SymbolImage {
        objectName: "clipboardHistoryCompactSymbol"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        symbolName: "doc.on.clipboard"
        pointSize: 13
        semibold: true
        color: Qt.rgba(1, 1, 1, 0.8)
    }
}
