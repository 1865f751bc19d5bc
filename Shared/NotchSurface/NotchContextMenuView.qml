pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Larkspire.NotchSurface
import Larkspire.UIKit

// The entries of the notch's context menu, always in the dark appearance: a
// symbol and a text per command, a rule per
// divider. The entry under the pointer or chosen with the arrow keys is
// highlighted; a click triggers it. Each entry's object name is its key.
Rectangle {
    id: menu

    required property NotchContextMenuEntries entries

    readonly property int padding: 4

    implicitWidth: Math.max(entryColumn.implicitWidth, 180)
    implicitHeight: entryColumn.implicitHeight + 2 * padding
    color: "#2a2a2c"
    border.color: "#48484c"
    border.width: 1

    ColumnLayout {
        id: entryColumn

        anchors.fill: parent
        anchors.topMargin: menu.padding
        anchors.bottomMargin: menu.padding
        spacing: 0

        Repeater {
            model: menu.entries

            delegate: Item {
                id: entry

                required property int index
                required property string key
                required property string text
                required property string symbolName
                required property bool isDivider
                required property bool isEnabled

                readonly property bool isCurrent: menu.entries.currentIndex === index

                objectName: key
                Layout.fillWidth: true
                implicitWidth: isDivider ? 0 : label.implicitWidth + 52
                implicitHeight: isDivider ? 9 : 26

                Rectangle {
                    visible: entry.isDivider
                    anchors.verticalCenter: parent.verticalCenter
                    x: 1
                    width: parent.width - 2
                    height: 1
                    color: "#48484c"
                }

                Rectangle {
                    visible: entry.isCurrent
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    radius: 4
                    color: "#3a6ed8"
                }

                SymbolImage {
                    visible: !entry.isDivider
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    symbolName: entry.symbolName
                    pointSize: 15
                    color: label.color
                }

                Text {
                    id: label

                    visible: !entry.isDivider
                    x: 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.text
                    color: !entry.isEnabled ? "#808084" : (entry.isCurrent ? "#ffffff" : "#f2f2f2")
                    font.pixelSize: 13
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: !entry.isDivider
                    hoverEnabled: true
                    onContainsMouseChanged: {
                        if (containsMouse) {
                            menu.entries.hover(entry.index)
                        } else if (entry.isCurrent) {
                            menu.entries.hover(-1)
                        }
                    }
                    onClicked: menu.entries.trigger(entry.index)
                }
            }
        }
    }
}
