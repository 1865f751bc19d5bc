import QtQuick
import QtQuick.Layouts

// The switch row: an optional icon badge, the title over its description and a
// switch at the trailing edge. It shows `isOn` and reports the user's change
// through `edited`; the page stores it. Hovering anywhere over the row lifts the badge.
RowLayout {
    id: row

    property string title
    property string description
    property string systemImage
    property string imageName
    property color color: "gray"
    property var gradientColors: []
    property color iconColor: "white"
    property bool iconBadge: true
    property bool stroke: false
    property real badgeSize: 30
    property real iconSize: 14
    property bool isOn: false

    signal edited(bool isOn)

    readonly property bool showsBadge: iconBadge && (systemImage.length > 0 || imageName.length > 0)
    readonly property bool isHovered: hover.hovered

    spacing: 12
    Accessible.role: Accessible.CheckBox
    Accessible.name: rowTexts.titleText
    Accessible.checkable: true
    Accessible.checked: isOn

    HoverHandler { id: hover }

    SettingsIconBadge {
        visible: row.showsBadge
        systemImage: row.systemImage
        imageName: row.imageName
        tint: row.color
        gradientColors: row.gradientColors
        size: row.badgeSize
        iconColor: row.iconColor
        iconSize: row.iconSize
        stroke: row.stroke
        rowHovered: row.isHovered
    }
    SettingsRowTexts {
        id: rowTexts
        Layout.fillWidth: true
        title: row.title
        description: row.description
    }
    SettingsSwitch {
        id: toggle
        objectName: "switch"
        checked: row.isOn
        Accessible.name: rowTexts.titleText
        onToggled: {
            row.edited(checked)
            checked = Qt.binding(() => row.isOn)
        }
    }
}
