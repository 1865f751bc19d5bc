import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Larkspire.UIKit

// A switch row of the Focus settings page: a symbol badge, the texts and the switch.
RowLayout {
    id: row

    property string title
    property string detail
    property string symbolName
    property color badgeColor: "#5856D6"
    property bool checked
    property bool rowEnabled: true

    signal toggled(bool isOn)

    enabled: rowEnabled
    opacity: rowEnabled ? 1.0 : 0.5
    spacing: 12
    Layout.fillWidth: true

    Rectangle {
        implicitWidth: 30
        implicitHeight: 30
        radius: 7
        color: row.badgeColor

        SymbolImage {
            anchors.centerIn: parent
            symbolName: row.symbolName
            pointSize: 14
            color: "white"
        }
    }

    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true

        Label {
            text: row.title
            Layout.fillWidth: true
        }
        Label {
            text: row.detail
            font.pixelSize: 11
            opacity: 0.7
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }

    Switch {
        objectName: "toggle"
        checked: row.checked
        onToggled: row.toggled(checked)
    }
}
