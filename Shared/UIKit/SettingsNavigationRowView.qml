import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit

// The row that leads to a sub-page: badge, title over its optional
// description, an optional red dot and a chevron. A click anywhere on it
// reports `value` through `opened`, which the page hands on to its navigation
// stack. Rows of one block touch; `position` ("first", "middle", "last" or
// "single") decides the divider above it and the pressed shape's corners.
ColumnLayout {
    id: row

    property string title
    property string description
    property string systemImage
    property string imageName
    property color iconColor: "white"
    property color color: "gray"
    property var gradientColors: []
    property bool stroke: false
    property var value
    property string position: "single"
    property bool showBadge: false
    property real badgeSize: 30
    property real iconSize: 14
    // The symbol at the trailing edge.
    property string trailingSymbol: "chevron.right"

    signal opened(var value)
    signal clicked()

    readonly property string titleText: SettingsText.text(title, SettingsText.localeName)

    spacing: 0
    Accessible.role: Accessible.Button
    Accessible.name: titleText

    SettingsRowDivider {
        objectName: "rowDivider"
        visible: row.position === "middle" || row.position === "last"
        leadingInset: 55
        trailingInset: 12
    }
    NavigationCardButton {
        id: button
        objectName: "rowButton"
        Layout.fillWidth: true
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        position: row.position
        isDarkScheme: SettingsTheme.isDarkScheme
        Accessible.name: row.titleText
        onClicked: {
            row.clicked()
            row.opened(row.value)
        }

        contentItem: RowLayout {
            spacing: 12
            SettingsIconBadge {
                visible: row.systemImage.length > 0 || row.imageName.length > 0
                systemImage: row.systemImage
                imageName: row.imageName
                tint: row.color
                gradientColors: row.gradientColors
                size: row.badgeSize
                iconColor: row.systemImage.length > 0 ? row.iconColor : "white"
                iconSize: row.iconSize
                stroke: row.stroke
                rowHovered: button.hovered
            }
            SettingsRowTexts {
                Layout.fillWidth: true
                title: row.title
                description: row.description
            }
            SettingsAttentionDot {
                objectName: "attentionDot"
                visible: row.showBadge
            }
            SymbolImage {
                symbolName: row.trailingSymbol
                pointSize: 14
                semibold: true
                color: SettingsTheme.tertiaryText
            }
        }
    }
}
