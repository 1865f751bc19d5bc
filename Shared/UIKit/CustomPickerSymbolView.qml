import QtQuick

// The ready-made card face of symbol cards.
SymbolImage {
    property bool isSelected: false
    property color accentColor: palette.highlight

    pointSize: 18
    semibold: true
    color: isSelected ? accentColor : palette.windowText
}
