import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The rounded white box in which a page stacks its rows, with an optional
// upper-case caption above it (`title` is a text key). The card stands 10
// points in from the page's sides; rows are `spacing` apart and `padding`
// inside the box.
ColumnLayout {
    id: card

    property string title
    property real rowSpacing: 10
    property real padding: 6
    default property alias rows: rowColumn.data

    Layout.fillWidth: true
    Layout.leftMargin: 10
    Layout.rightMargin: 10
    spacing: 4

    Text {
        objectName: "cardCaption"
        visible: card.title.length > 0
        Layout.leftMargin: 15
        Layout.bottomMargin: 5
        text: SettingsText.text(card.title, SettingsText.localeName).toUpperCase()
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: SettingsTheme.sectionTitle
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: rowColumn.implicitHeight + 2 * card.padding
        implicitWidth: rowColumn.implicitWidth + 2 * card.padding

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 14
            color: SettingsTheme.cardShadow
        }
        Rectangle {
            objectName: "cardBox"
            anchors.fill: parent
            radius: 14
            color: SettingsTheme.card
            border.width: 1
            border.color: SettingsTheme.cardStroke
        }
        ColumnLayout {
            id: rowColumn
            x: card.padding
            y: card.padding
            width: parent.width - 2 * card.padding
            spacing: card.rowSpacing
        }
    }
}
