import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Connectivity

// The Wi-Fi-joined notice: the Wi-Fi symbol, whose bars sweep up, drop back
// and rise to the network's signal level, and "On" at the trailing edge.
Item {
    id: view

    property WifiViewModel model

    readonly property real notchScale: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    objectName: "wifiConnectedNotchView"

    Item {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: view.notchScale * (view.isDynamicIsland ? 6 : 15)
        anchors.rightMargin: view.notchScale * (view.isDynamicIsland ? 6 : 15)

        AnimatedWifiIcon {
            objectName: "animatedWifiIcon"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 18
            secondPass: view.model ? view.model.signalSteps(view.model.wifiSignalLevel) : [1]
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "On"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
        }
    }
}
