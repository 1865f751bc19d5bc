import QtQuick
import QtQuick.Layouts
import Larkspire.Features.LockScreen

// The time and the date line at the top of the expanded media panel, as a pair
// in the middle of the frame. It keeps no clock: its container hands it the
// moment to show.
Item {
    id: clock

    property date date: new Date()

    width: 620
    height: 76

    RowLayout {
        anchors.fill: parent
        spacing: 58

        Item { Layout.fillWidth: true }
        Text {
            objectName: "lockScreenClockTime"
            text: LockScreenClockText.timeText(clock.date)
            textFormat: Text.PlainText
            font.pixelSize: 38
            font.weight: Font.DemiBold
            color: "white"
        }
        Text {
            objectName: "lockScreenClockDate"
            text: LockScreenClockText.dateText(clock.date)
            textFormat: Text.PlainText
            font.pixelSize: 38
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.8)
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 30
        }
        Item { Layout.fillWidth: true }
    }
}
