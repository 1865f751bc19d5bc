pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.NotchSettings
import Larkspire.Features.Connectivity

// The VPN page: the connected and disconnected notices on or off and how
// long each stays, the notices' form (compact or detailed), and the
// preferred VPN service, picked from the system's list with each service's
// status and, while connected, the time since it connected. The list is
// refreshed while the page is on screen; a single service is chosen by itself.
SettingsPageScrollView {
    id: page

    // The connectivity settings store.
    required property var settings
    required property NotchSettingsModel applicationSettings
    // The page's own VPN services model.
    required property VpnPageViewModel model

    readonly property color previewStrokeColor: applicationSettings.isShowNotchStrokeEnabled ? Qt.rgba(1, 1, 1, 0.2)
        : "transparent"
    property string elapsedString: "00:00"
    // The list follows a change of the preferred service with this spring.
    readonly property var selectionSpring: AnimationCurves.spring(0.3, 0.825)

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function whole(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }
    function updateElapsed() {
        elapsedString = model.elapsedText()
    }

    objectName: "settings.vpn.root"

    Component.onCompleted: {
        model.startMonitoring()
        updateElapsed()
    }
    Component.onDestruction: model.stopMonitoring()

    Connections {
        target: page.model
        function onRefreshed() {
            const vpns = page.model.vpns
            if (vpns.length === 1 && page.settings.selectedVPNID !== vpns[0].id) {
                page.settings.selectedVPNID = vpns[0].id
            }
            page.updateElapsed()
        }
    }
    Timer {
        running: true
        repeat: true
        interval: 1000
        onTriggered: page.updateElapsed()
    }

    SettingsCard {
        title: "settings.vpn.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.temporary.vpn"
            Layout.fillWidth: true
            title: "settings.vpn.temporaryActivity.title"
            description: "settings.vpn.temporaryActivity2.desc"
            systemImage: "network.badge.shield.half.filled"
            color: "#007AFF"
            isOn: page.settings.isVpnTemporaryActivityEnabled
            onEdited: isOn => page.settings.isVpnTemporaryActivityEnabled = isOn
        }
        SettingsRowDivider { leadingInset: 43 }
        SettingsToggleRow {
            objectName: "settings.activities.temporary.vpnDisconnected"
            Layout.fillWidth: true
            title: "settings.vpn.disconnectedActivity.title"
            description: "settings.vpn.disconnectedActivity2.desc"
            systemImage: "network.slash"
            color: "#FF3B30"
            isOn: page.settings.isVpnDisconnectedTemporaryActivityEnabled
            onEdited: isOn => page.settings.isVpnDisconnectedTemporaryActivityEnabled = isOn
        }
    }

    SettingsCard {
        title: "settings.vpn.card.duration"
        rowSpacing: 10
        padding: 6

        SettingsSliderRow {
            objectName: "settings.activities.temporary.vpn.duration"
            Layout.fillWidth: true
            enabled: page.settings.isVpnTemporaryActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.vpn.duration.title"
            description: "settings.vpn.duration2.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.settings.vpnTemporaryActivityDuration
            onEdited: value => page.settings.vpnTemporaryActivityDuration = page.whole(value)
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsSliderRow {
            objectName: "settings.activities.temporary.vpnDisconnected.duration"
            Layout.fillWidth: true
            enabled: page.settings.isVpnDisconnectedTemporaryActivityEnabled
            opacity: enabled ? 1 : 0.5
            title: "settings.vpn.disconnectedDuration.title"
            description: "settings.vpn.disconnectedDuration2.desc"
            from: 1
            to: 5
            step: 1
            suffix: "s"
            value: page.settings.vpnDisconnectedTemporaryActivityDuration
            onEdited: value => page.settings.vpnDisconnectedTemporaryActivityDuration = page.whole(value)
        }
    }

    SettingsCard {
        title: "settings.vpn.card.appearance"
        rowSpacing: 10
        padding: 6

        CustomPicker {
            objectName: "settings.activities.temporary.vpn.style"
            Layout.fillWidth: true
            isDarkScheme: SettingsTheme.isDarkScheme
            accentColor: SettingsTheme.accent
            options: ["compact", "detailed"]
            itemHeight: 72
            lightBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundLight.svg"
            darkBackgroundImage: "qrc:/Larkspire/UIKit/Images/backgroundDark.svg"
            headerTitle: page.text("settings.vpn.style.headerTitle")
            headerDescription: page.text("settings.vpn.style.headerDesc")
            selection: page.settings.isVPNDetailVisible ? "detailed" : "compact"
            title: option => page.text("settings.vpn.appearanceStyle." + option)
            cardFace: VpnStylePreview {
                strokeColor: page.previewStrokeColor
            }
            Accessible.role: Accessible.Grouping
            Accessible.name: page.text("settings.vpn.style.headerTitle")
            onSelected: option => {
                page.settings.isVPNDetailVisible = option === "detailed"
                selection = Qt.binding(() => page.settings.isVPNDetailVisible ? "detailed" : "compact")
            }
        }
    }

    SettingsCard {
        title: "settings.vpn.card.preferred"
        rowSpacing: 10
        padding: 6

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                objectName: "settings.vpn.empty"
                visible: page.model.vpns.length === 0
                Layout.fillWidth: true
                text: page.text("No VPN configurations found on this computer. Please add a VPN connection in your network settings first.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: SettingsTheme.secondaryText
                font.pixelSize: 13
            }
            ColumnLayout {
                visible: page.model.vpns.length > 0
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: page.model.vpns

                    delegate: Rectangle {
                        id: row

                        required property var modelData
                        readonly property bool isSelected: page.settings.selectedVPNID === modelData.id

                        objectName: "settings.vpn.row." + modelData.id
                        Layout.fillWidth: true
                        implicitHeight: rowContent.implicitHeight + 12
                        radius: 12
                        color: isSelected ? Qt.rgba(0, 0.48, 1, 0.2) : Qt.rgba(0.56, 0.56, 0.58, 0.1)
                        Behavior on color {
                            ColorAnimation {
                                duration: page.selectionSpring.duration
                                easing: page.selectionSpring.easing
                            }
                        }
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.name
                        Accessible.checked: isSelected

                        RowLayout {
                            id: rowContent
                            anchors.fill: parent
                            anchors.leftMargin: 6
                            anchors.rightMargin: 10
                            anchors.topMargin: 6
                            anchors.bottomMargin: 6
                            spacing: 10

                            VpnLogo {
                                iconName: row.modelData.iconName
                                symbolName: "shield"
                                symbolColor: "#8E8E93"
                                iconSize: 36
                                symbolSize: 26
                            }
                            ColumnLayout {
                                spacing: 2
                                Text {
                                    text: row.modelData.name
                                    textFormat: Text.PlainText
                                    color: SettingsTheme.primaryText
                                }
                                RowLayout {
                                    spacing: 6
                                    Rectangle {
                                        implicitWidth: 8
                                        implicitHeight: 8
                                        radius: 4
                                        color: row.modelData.isConnected ? "#34C759" : "#FF3B30"
                                    }
                                    Text {
                                        objectName: "settings.vpn.status"
                                        text: row.modelData.isConnected ? "connected for " + page.elapsedString
                                            : "disconnected"
                                        textFormat: Text.PlainText
                                        color: SettingsTheme.secondaryText
                                        font.pixelSize: 12
                                    }
                                }
                            }
                            Item { Layout.fillWidth: true }
                            SymbolImage {
                                symbolName: row.isSelected ? "checkmark.circle.fill" : "circle"
                                pointSize: 20
                                color: row.isSelected ? "#007AFF" : "#8E8E93"
                                Behavior on color {
                                    ColorAnimation {
                                        duration: page.selectionSpring.duration
                                        easing: page.selectionSpring.easing
                                    }
                                }
                            }
                        }
                        TapHandler {
                            onTapped: page.settings.selectedVPNID = row.modelData.id
                        }
                    }
                }
            }
            SettingsRowDivider { leadingInset: 0 }
            Text {
                Layout.fillWidth: true
                text: page.text("Select the VPN connection that you want to control from the notch.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: SettingsTheme.secondaryText
                font.pixelSize: 11
            }
        }
    }
}
