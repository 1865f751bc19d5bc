import QtQuick
import QtQuick.Layouts

// The row layout of the settings rows. When a row is resized while its
// wrapped texts change their height (a page laid out narrow and then
// widened), Qt 6.4's layouts can keep the row's items where the taller
// arrangement put them: the badge and the switch end up below the texts.
// After each change of its size the row arranges its items once more.
RowLayout {
    id: rowLayout

    onWidthChanged: Qt.callLater(rowLayout.ensurePolished)
    onHeightChanged: Qt.callLater(rowLayout.ensurePolished)
}
