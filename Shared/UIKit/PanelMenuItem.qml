import QtQuick
import QtQuick.Controls.Basic

// An entry of a PanelMenu: its text, with a checkmark before it while
// checked, highlighted in the accent blue while the pointer is on it or the
// arrow keys chose it. A `destructive` entry (one that throws something away)
// is written in red. An entry with a `symbolName` shows that symbol before
// its text, and its checkmark after it, at the trailing edge.
MenuItem {
    id: item

    property bool destructive: false
    property string symbolName
    readonly property bool hasSymbol: symbolName.length > 0
    readonly property color textColor: !enabled ? Qt.rgba(1, 1, 1, 0.35) : destructive ? "#FF453A" : "white"
    readonly property real edgeInset: 11
    readonly property real markWidth: 14
    readonly property real symbolWidth: 18
    readonly property real symbolSpacing: 8
    // Between a symbol entry's text and its trailing checkmark.
    readonly property real markSpacing: 12

    implicitWidth: leftPadding + implicitContentWidth + rightPadding
    implicitHeight: 26
    leftPadding: hasSymbol ? edgeInset + symbolWidth + symbolSpacing : 30
    rightPadding: hasSymbol ? markSpacing + markWidth + edgeInset : 14
    topPadding: 0
    bottomPadding: 0

    indicator: SymbolImage {
        x: item.hasSymbol ? item.width - item.edgeInset - width : item.edgeInset
        y: (item.height - height) / 2
        width: item.markWidth
        height: item.markWidth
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
        // Only when the window cannot give the menu the width its longest entry asks for.
        elide: Text.ElideRight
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

    SymbolImage {
        objectName: "panelMenuItemSymbol"
        visible: item.hasSymbol
        x: item.edgeInset
        y: (item.height - height) / 2
        width: item.symbolWidth
        height: item.height
        symbolName: item.symbolName
        pointSize: 14
        color: item.textColor
    }
}
