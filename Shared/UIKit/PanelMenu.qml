import QtQuick
import QtQuick.Controls.Basic

// The drop-down menu of the notch's panels, always in the dark appearance the
// notch is drawn in: a dark rounded card with its `title`, when it has one, as
// a dim header above the entries. Its entries are PanelMenuItems.
Menu {
    id: menu

    readonly property real titleHeight: 24
    readonly property real titleInset: 12
    readonly property TextMetrics titleMetrics: TextMetrics {
        text: menu.title
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
    // As wide as its widest entry or title asks, so no entry is cut.
    readonly property real widestEntryWidth: {
        let widest = title.length > 0 ? titleMetrics.advanceWidth + 2 * titleInset : 0
        // Through the menu's own list: entries added with insertItem() count as well.
        for (let index = 0; index < count; ++index) {
            const entry = itemAt(index)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, widestEntryWidth + leftPadding + rightPadding)
    topPadding: title.length > 0 ? titleHeight + 2 : 5
    bottomPadding: 5

    background: Rectangle {
        objectName: "panelMenuBackground"
        implicitWidth: 160
        radius: 12
        color: "#2C2C2E"
        border.color: Qt.rgba(1, 1, 1, 0.12)
        border.width: 1

        Text {
            objectName: "panelMenuTitle"
            visible: menu.title.length > 0
            x: menu.titleInset
            height: menu.titleHeight
            verticalAlignment: Text.AlignBottom
            text: menu.title
            textFormat: Text.PlainText
            font: menu.titleMetrics.font
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
