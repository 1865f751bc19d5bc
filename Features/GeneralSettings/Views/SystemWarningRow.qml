import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// A warning under a switch: the yellow triangle and a short secondary text.
RowLayout {
    id: row

    property string text

    spacing: 8
    SymbolImage {
        symbolName: "exclamationmark.triangle.fill"
        pointSize: 14
        semibold: true
        color: "#FFCC00"
    }
    Text {
        Layout.fillWidth: true
        text: row.text
        font.pixelSize: 10
        color: SettingsTheme.secondaryText
        wrapMode: Text.Wrap
    }
}
