import QtQuick
import QtQuick.Controls.Basic

// The drop-down menu of the notch's panels, always in the dark appearance the
// notch is drawn in: a dark rounded card with its `title`, when it has one, as
// a dim header above the entries. Its entries are PanelMenuItems.
Menu {
    id: menu

    readonly property real titleHeight: 24

    topPadding: title.length > 0 ? titleHeight + 2 : 5
    bottomPadding: 5

    background: Rectangle {
        implicitWidth: 160
        radius: 12
        color: "#2C2C2E"
        border.color: Qt.rgba(1, 1, 1, 0.12)
        border.width: 1

        Text {
            objectName: "panelMenuTitle"
            visible: menu.title.length > 0
            x: 12
            height: menu.titleHeight
            verticalAlignment: Text.AlignBottom
            text: menu.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
