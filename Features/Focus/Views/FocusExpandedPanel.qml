import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The expanded Focus panel: the mode's badge, its title and a large state word.
Item {
    id: root

    property color badgeColor
    property string badgeSymbol
    property color symbolColor
    property string title
    property string stateWord
    property color stateColor

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: root.isDynamicIsland ? 15 : 40
        anchors.rightMargin: root.isDynamicIsland ? 15 : 40
        anchors.bottomMargin: 15

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            spacing: 15
            Layout.fillWidth: true

            Rectangle {
                objectName: "focusBadge"
                implicitWidth: 45
                implicitHeight: 45
                radius: 22.5
                color: root.badgeColor

                SymbolImage {
                    objectName: "focusBadgeSymbol"
                    anchors.centerIn: parent
                    symbolName: root.badgeSymbol
                    pointSize: 20
                    color: root.symbolColor
                }
            }

            Text {
                objectName: "focusTitle"
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "white"
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.fillWidth: true
            }

            Text {
                objectName: "focusStateWord"
                text: root.stateWord
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.Medium
                color: root.stateColor
                maximumLineCount: 1
                Layout.rightMargin: 5
            }
        }
    }
}
