import QtQuick
import QtQuick.Controls.Basic

// The hairline between two groups of a PanelMenu's entries, in the faint
// white of the menu card's own border and inset from the card's sides.
MenuSeparator {
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4

    contentItem: Rectangle {
        implicitHeight: 1
        color: Qt.rgba(1, 1, 1, 0.12)
    }
}
