import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Timer

// A running timer over the collapsed notch: the ring at the left, the
// countdown at the right.
Item {
    id: view

    property TimerDisplayModel model
    property bool isClockTimer: false
    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    objectName: "timerMinimalNotchView"

    TimerCompactIndicatorView {
        anchors.left: parent.left
        anchors.leftMargin: view.scale_ * (view.isDynamicIsland ? 4 : 14)
        anchors.verticalCenter: parent.verticalCenter
        model: view.model
    }

    TimerCountdownText {
        anchors.right: parent.right
        anchors.rightMargin: view.scale_ * (view.isDynamicIsland ? 6 : 14)
        anchors.verticalCenter: parent.verticalCenter
        model: view.model
    }
}
