import QtQuick
import QtQuick.Controls.Basic

// An entry of a PanelMenu: its text, with a checkmark before it while
// checked, highlighted in the accent blue while the pointer is on it or the
// arrow keys chose it. A `destructive` entry (one that throws something away)
// is written in red.
MenuItem {
    id: item

    property bool destructive: false
    readonly property color textColor: !enabled ? Qt.rgba(1, 1, 1, 0.35) : destructive ? "#FF453A" : "white"

    implicitWidth: leftPadding + implicitContentWidth + rightPadding
    implicitHeight: 26
    leftPadding: 30
    rightPadding: 14
    topPadding: 0
    bottomPadding: 0

    indicator: SymbolImage {
        x: 11
        y: (item.height - height) / 2
        width: 14
        height: 14
        visible: item.checked
        symbolName: "checkmark"
        pointSize: 11
        semibold: true
        color: item.textColor
    }
    contentItem: Text {
        text: item.text
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        font.weight: Font.Medium
        color: item.textColor
    }
    background: Rectangle {
        x: 5
        width: item.width - 10
        height: item.height
        radius: 6
        color: item.highlighted ? "#0A84FF" : "transparent"
    }
}
