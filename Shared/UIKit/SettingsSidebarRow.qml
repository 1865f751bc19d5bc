import QtQuick
import QtQuick.Layouts

// One entry of the settings window's sidebar: a 22-point badge, the section's
// name (already localised, shown as given) and, when `showBadge`, a red dot at
// the trailing edge. The whole row takes the pointer; hovering it lifts the badge.
Item {
    id: row

    property string title
    property string systemImage
    property string imageName
    property color tint: "gray"
    property var gradientColors: []
    property color iconColor: "white"
    // Draws the badge's outline.
    property bool stroke: false
    property real badgeCornerRadius: 22 * 0.26
    property bool showBadge: false

    readonly property bool hasIcon: systemImage.length > 0 || imageName.length > 0

    implicitHeight: Math.max(content.implicitHeight, 28)
    implicitWidth: content.implicitWidth
    Accessible.role: Accessible.ListItem
    Accessible.name: title

    HoverHandler { id: hover }

    RowLayout {
        id: content
        anchors.fill: parent
        spacing: 8

        SettingsIconBadge {
            visible: row.hasIcon
            systemImage: row.systemImage
            imageName: row.imageName
            tint: row.tint
            gradientColors: row.gradientColors
            size: 22
            iconColor: row.iconColor
            iconSize: 12
            cornerRadius: row.badgeCornerRadius
            stroke: row.stroke
            rowHovered: hover.hovered
        }
        Text {
            objectName: "rowTitle"
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: SettingsTheme.primaryText
            elide: Text.ElideRight
        }
        SettingsAttentionDot {
            objectName: "attentionDot"
            visible: row.showBadge
        }
    }
}
