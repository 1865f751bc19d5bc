import QtQuick
import Larkspire.UIKit

// Two rows under the notch's own height: the device's name, scrolling when it
// is long, over the level row.
Item {
    id: view

    property string image
    property string text
    property int level: 0
    property string indicatorTintStyle: "levelColor"
    property bool showsIndicatorGlow: true

    readonly property real horizontalPadding: NotchEnvironment.isDynamicIsland ? 24 : 34

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.horizontalPadding
        anchors.rightMargin: view.horizontalPadding
        anchors.bottomMargin: 14
        spacing: 10

        MarqueeText {
            id: deviceName
            objectName: "hudDeviceName"
            width: parent.width
            height: 18
            text: view.text
            font.pixelSize: 15
            textColor: Qt.rgba(1, 1, 1, 0.9)
            minDuration: 1.5
            frameWidth: 175
            shortTextAlignment: Text.AlignLeft
            flexibleWidth: false
        }
        HudLevelRow {
            width: parent.width
            image: view.image
            level: view.level
            indicatorTintStyle: view.indicatorTintStyle
            showsIndicatorGlow: view.showsIndicatorGlow
        }
    }
}
