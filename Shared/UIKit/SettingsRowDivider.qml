import QtQuick
import QtQuick.Layouts

// The hairline between two rows of a card, inset `leadingInset` points from
// the leading edge (43: past the badge and the row's gap) and `trailingInset`
// from the trailing one.
Item {
    property real leadingInset: 43
    property real trailingInset: 0

    Layout.fillWidth: true
    implicitHeight: 1

    Rectangle {
        x: parent.leadingInset
        width: parent.width - parent.leadingInset - parent.trailingInset
        height: 1
        color: SettingsTheme.divider
        opacity: 0.6
    }
}
