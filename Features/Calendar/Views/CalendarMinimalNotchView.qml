import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Calendar

// The upcoming event beside the collapsed notch: the calendar symbol at the
// left, the event's time in red at the right.
Item {
    id: view

    property CalendarViewModel model
    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real inset: scale_ * (isDynamicIsland ? 6 : 14)

    objectName: "calendarMinimalNotchView"

    SymbolImage {
        objectName: "calendarSymbol"
        anchors.left: parent.left
        anchors.leftMargin: view.inset
        anchors.verticalCenter: parent.verticalCenter
        symbolName: "calendar"
        pointSize: view.isDynamicIsland ? 16 : 20
        semibold: true
        color: "white"
    }
    Text {
        objectName: "calendarTime"
        anchors.right: parent.right
        anchors.rightMargin: view.inset
        anchors.verticalCenter: parent.verticalCenter
        visible: view.model ? view.model.hasNextEvent : false
        text: view.model ? view.model.formattedNextEventTime : ""
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: "#FF3B30"
    }
}
