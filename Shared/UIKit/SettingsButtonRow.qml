import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit

// A row ending in one push button that reports `triggered`: badge, title over
// its optional description, the button. `isButtonDisabled` greys out only the
// button; the row still lifts its badge on hover.
RowLayout {
    id: row

    property string title
    property string description
    property string systemImage
    property string imageName
    property real iconSize: 14
    property color iconColor: "white"
    property color color: "gray"
    property var gradientColors: []
    property bool stroke: false
    property string buttonTitle
    property bool isButtonDisabled: false

    signal triggered()

    spacing: 12
    Accessible.role: Accessible.Grouping
    Accessible.name: rowTexts.titleText

    HoverHandler { id: hover }

    SettingsIconBadge {
        visible: row.systemImage.length > 0 || row.imageName.length > 0
        systemImage: row.systemImage
        imageName: row.imageName
        tint: row.color
        gradientColors: row.gradientColors
        size: 30
        iconColor: row.iconColor
        iconSize: row.iconSize
        stroke: row.stroke
        rowHovered: hover.hovered
    }
    SettingsRowTexts {
        id: rowTexts
        Layout.fillWidth: true
        title: row.title
        description: row.description
    }
    Button {
        objectName: "rowButton"
        text: SettingsText.text(row.buttonTitle, SettingsText.localeName)
        enabled: !row.isButtonDisabled
        Accessible.name: text
        onClicked: row.triggered()
    }
}
