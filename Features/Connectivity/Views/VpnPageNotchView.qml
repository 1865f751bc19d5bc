pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Connectivity

// The VPN home page: the selected VPN service (else the connected one) with
// its application's icon, name, kind and the time since it connected, a
// button to the VPN settings and one to connect or disconnect it; a notice
// without services or without one to feature. It polls the services while
// it is on screen, and a single service is selected by itself.
Item {
    id: page

    property VpnPageViewModel model
    // The connectivity settings store: the selected service.
    property var settings
    // The notch's view model, closed after either button.
    property var notch

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property var vpns: model ? model.vpns : []
    readonly property string selectedID: settings ? settings.selectedVPNID : ""
    readonly property var featured: {
        for (const service of vpns) {
            if (service.id === selectedID) {
                return service
            }
        }
        for (const service of vpns) {
            if (service.isConnected) {
                return service
            }
        }
        return null
    }
    property string timeString: "00:00"

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function updateTimer() {
        timeString = model ? model.elapsedText() : "00:00"
    }
    function appear() {
        if (model) {
            model.startMonitoring()
        }
        updateTimer()
    }
    function dismiss() {
        if (notch) {
            notch.dismissActiveContent()
        }
    }

    objectName: "vpnPageNotchView"

    onVpnsChanged: {
        if (vpns.length === 1 && settings && settings.selectedVPNID !== vpns[0].id) {
            settings.selectedVPNID = vpns[0].id
        }
        updateTimer()
    }
    // The host may hand the model over after the page is made; a second start keeps one poll.
    onModelChanged: appear()
    Component.onCompleted: appear()
    Component.onDestruction: {
        if (model) {
            model.stopMonitoring()
        }
    }

    Timer {
        running: page.featured !== null && page.featured.isConnected
        repeat: true
        interval: 1000
        onTriggered: page.updateTimer()
    }

    ColumnLayout {
        objectName: "vpnNotice"
        visible: page.featured === null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 12
        spacing: page.vpns.length === 0 ? 6 : 8

        SymbolImage {
            Layout.alignment: Qt.AlignHCenter
            symbolName: "network.badge.shield.half.filled"
            pointSize: 28
            semibold: true
            color: Qt.rgba(0.56, 0.56, 0.58, 0.8)
        }
        Text {
            objectName: "vpnNoticeTitle"
            Layout.alignment: Qt.AlignHCenter
            text: page.text(page.vpns.length === 0 ? "No VPN configurations found" : "No VPN Selected")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.text(page.vpns.length === 0 ? "Add a VPN in your network settings."
                : "Please select your preferred VPN in Settings.")
            textFormat: Text.PlainText
            color: Qt.rgba(0.56, 0.56, 0.58, 0.6)
            font.pixelSize: 11
            wrapMode: Text.WordWrap
        }
    }

    ColumnLayout {
        objectName: "vpnFeatured"
        visible: page.featured !== null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: page.isDynamicIsland ? 2 : 4
        anchors.rightMargin: page.isDynamicIsland ? 2 : 4
        spacing: 8

        // As tall as the taller of its two layers.
        Item {
            objectName: "vpnFeaturedInfo"
            Layout.fillWidth: true
            implicitHeight: Math.max(infoRow.implicitHeight, featuredTime.implicitHeight)

            RowLayout {
                id: infoRow
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 8

                VpnLogo {
                    iconName: page.featured ? page.featured.iconName : ""
                    symbolName: page.featured && page.featured.isConnected ? "shield.fill" : "shield"
                    symbolColor: page.featured && page.featured.isConnected ? "#34C759" : "#8E8E93"
                    iconSize: 50
                    symbolSize: 20
                }
                ColumnLayout {
                    spacing: 3
                    MarqueeText {
                        objectName: "vpnFeaturedName"
                        text: page.featured ? page.featured.name : ""
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        textColor: Qt.rgba(1, 1, 1, 0.8)
                        backgroundColor: "transparent"
                        minDuration: 2
                        frameWidth: page.featured && page.featured.isConnected ? 120 : 140
                        shortTextAlignment: Text.AlignLeft
                        flexibleWidth: false
                    }
                    MarqueeText {
                        text: page.featured ? page.featured.type : ""
                        font.pixelSize: 11
                        textColor: Qt.rgba(1, 1, 1, 0.5)
                        backgroundColor: "transparent"
                        minDuration: 3
                        frameWidth: page.featured && page.featured.isConnected ? 120 : 140
                        shortTextAlignment: Text.AlignLeft
                        flexibleWidth: false
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                id: featuredTime
                objectName: "vpnFeaturedTime"
                anchors.right: parent.right
                anchors.rightMargin: page.featured && page.featured.isConnected ? 0 : 10
                anchors.verticalCenter: parent.verticalCenter
                text: page.featured && page.featured.isConnected ? page.timeString : page.text("--:--")
                textFormat: Text.PlainText
                color: page.featured && page.featured.isConnected ? "#FF9500" : "#8E8E93"
                font.pixelSize: page.featured && page.featured.isConnected ? 24 : 20
                font.weight: page.featured && page.featured.isConnected ? Font.DemiBold : Font.Medium
                // Equal-width digits keep the running time still; the dashes are plain text.
                font.family: page.featured && page.featured.isConnected ? "monospace" : Qt.application.font.family
            }
        }

        RowLayout {
            Layout.fillWidth: true

            PrimaryButton {
                objectName: "vpnOpenSettings"
                Layout.fillWidth: true
                // Equal shares of the row, whatever the labels.
                Layout.preferredWidth: 1
                maximumWidth: 10000
                maximumHeight: 35
                text: page.text("Open Settings")
                font.weight: Font.Medium
                backgroundColor: Qt.rgba(0.56, 0.56, 0.58, 0.25)
                foregroundColor: "white"
                onClicked: {
                    if (page.model) {
                        page.model.openSettings()
                    }
                    page.dismiss()
                }
            }
            PrimaryButton {
                objectName: "vpnToggle"
                readonly property bool isConnected: page.featured !== null && page.featured.isConnected
                Layout.fillWidth: true
                // Equal shares of the row, whatever the labels.
                Layout.preferredWidth: 1
                maximumWidth: 10000
                maximumHeight: 35
                text: page.text(isConnected ? "Disconnect" : "Connect VPN")
                font.weight: Font.Medium
                backgroundColor: isConnected ? Qt.rgba(1, 0.23, 0.19, 0.25) : Qt.rgba(0, 0.48, 1, 0.25)
                foregroundColor: isConnected ? "#FF3B30" : "#0A84FF"
                onClicked: {
                    if (page.model && page.featured) {
                        page.model.toggleVPN(page.featured.id)
                    }
                    page.dismiss()
                }
            }
        }
    }
}
