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
    // The width the activity adds to the housing's; the time has its half beside the housing.
    property real notchExtraWidth: 110
    property real pillExtraWidth: 60
    readonly property real timeRoom: Math.max(0, (isDynamicIsland ? pillExtraWidth : notchExtraWidth) / 2 - inset)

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
        width: view.timeRoom
        height: parent.height
        visible: view.model ? view.model.hasNextEvent : false
        text: view.model ? view.model.formattedNextEventTime : ""
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        // Smaller type, on two lines where needed, where a long time would not fit its side of the housing.
        fontSizeMode: Text.Fit
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        minimumPixelSize: 7
        font.pixelSize: 14
        color: "#FF3B30"
    }
}
