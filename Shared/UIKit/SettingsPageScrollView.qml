import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The frame of a settings page: a vertical scroll view without visible
// indicators whose cards stand 20 points apart, 15 points from the top and
// bottom and 5 from the sides.
Flickable {
    id: page

    default property alias cards: column.data

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 30
    contentWidth: width
    contentHeight: column.implicitHeight + 30
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOff }

    ColumnLayout {
        id: column
        x: 5
        y: 15
        width: page.width - 10
        spacing: 20
    }
}
