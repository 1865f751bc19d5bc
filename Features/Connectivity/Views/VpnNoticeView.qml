import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Connectivity

// The VPN connected and disconnected notices: compact (the VPN
// application's icon or a shield, then "Active" or "Inactive") or detailed
// (a larger icon, "Connected" or "Disconnected" over the VPN's name, and the
// time since it connected, or "--:--"), by the VPN detail setting.
Item {
    id: view

    property VpnViewModel model
    // The connectivity settings store: the VPN detail switch.
    property var settings
    property bool isConnectedNotice: true

    readonly property real notchScale: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isDetailed: settings ? settings.isVPNDetailVisible : false
    readonly property string iconName: !model ? "" : isConnectedNotice ? model.vpnIconName : model.lastVpnIconName
    readonly property string rawName: !model ? "" : isConnectedNotice || model.vpnName.length > 0 ? model.vpnName
        : model.lastVpnName
    readonly property string resolvedName: rawName.trim().length > 0 ? rawName.trim() : "Secure Tunnel"
    property string timeString: "00:00"

    function updateTimer() {
        timeString = model ? model.elapsedText() : "00:00"
    }

    objectName: isConnectedNotice ? "vpnConnectedNotchView" : "vpnDisconnectedNotchView"

    Timer {
        running: view.isConnectedNotice && view.isDetailed
        repeat: true
        interval: 1000
        triggeredOnStart: true
        onTriggered: view.updateTimer()
    }

    Item {
        objectName: "vpnCompact"
        visible: !view.isDetailed
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: view.notchScale * (view.isDynamicIsland ? 6 : 11)
        anchors.rightMargin: view.notchScale * (view.isDynamicIsland ? 6 : 14)

        VpnLogo {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconName: view.iconName
            iconSize: view.isDynamicIsland ? 20 : 30
            iconCornerRadius: view.isDynamicIsland ? 10 : 6
            symbolSize: 16
            symbolColor: "white"
            symbolGradient: true
        }
        Text {
            objectName: "vpnStatusWord"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: view.isConnectedNotice ? "Active" : "Inactive"
            textFormat: Text.PlainText
            color: view.isConnectedNotice ? "white" : "#FF3B30"
            font.pixelSize: 14
        }
    }

    Item {
        objectName: "vpnDetailed"
        visible: view.isDetailed
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 20 : 36
        anchors.rightMargin: view.isDynamicIsland ? 20 : 36
        anchors.bottomMargin: view.isDynamicIsland ? 9 : 10

        // One row at the bottom, each part centred on it: the icon and the time over their bottom paddings.
        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            RowLayout {
                spacing: 14

                VpnLogo {
                    objectName: "vpnDetailedLogo"
                    Layout.bottomMargin: !hasIcon ? 10 : view.isDynamicIsland ? 8 : 6
                    iconName: view.iconName
                    iconSize: 50
                    symbolSize: 30
                    symbolSemibold: false
                    symbolColor: Qt.rgba(1, 1, 1, 0.8)
                }
                Column {
                    objectName: "vpnDetailedTexts"
                    spacing: 3
                    Text {
                        text: view.isConnectedNotice ? "Connected" : "Disconnected"
                        textFormat: Text.PlainText
                        color: view.isConnectedNotice ? Qt.rgba(1, 1, 1, 0.4) : "#FF3B30"
                        font.pixelSize: 13
                    }
                    MarqueeText {
                        objectName: "vpnName"
                        text: view.resolvedName
                        font.pixelSize: 15
                        textColor: Qt.rgba(1, 1, 1, 0.8)
                        backgroundColor: "transparent"
                        minDuration: 0.5
                        frameWidth: 130
                        shortTextAlignment: Text.AlignLeft
                        flexibleWidth: false
                    }
                }
            }
            Item { Layout.fillWidth: true }
            RollingDigitsText {
                objectName: "vpnTime"
                Layout.bottomMargin: view.isDynamicIsland ? 8 : 6
                text: view.isConnectedNotice ? view.timeString : SettingsText.text("--:--", SettingsText.localeName)
                color: view.isConnectedNotice ? "#FF9500" : "#8E8E93"
                font.pixelSize: 26
                font.weight: Font.DemiBold
                font.family: "monospace"
            }
        }
    }
}
