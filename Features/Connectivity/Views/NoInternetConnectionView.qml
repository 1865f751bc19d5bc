pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Connectivity

// The no-internet notice: its message at the bottom of the notch and two
// buttons, "OK" (closes it) and "Settings" (opens the network settings, then
// closes it).
Item {
    id: view

    property NoInternetNoticeActions model

    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    objectName: "noInternetConnectionView"

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: view.isDynamicIsland ? 10 : 35
        anchors.rightMargin: view.isDynamicIsland ? 10 : 35
        anchors.bottomMargin: 10
        spacing: 14

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            spacing: 6

            OneColourGradient {
                objectName: "noInternetSymbol"
                color: "#34C759"

                SymbolImage {
                    symbolName: "antenna.radiowaves.left.and.right"
                    pointSize: 32
                    color: "#34C759"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: "No Internet Connection"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: "Connect to Wi-Fi, Ethernet, or Personal Hotspot to continue."
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.55)
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            PrimaryButton {
                objectName: "noInternetOK"
                Layout.fillWidth: true
                // Equal shares of the row, whatever the labels.
                Layout.preferredWidth: 1
                maximumWidth: 10000
                maximumHeight: 35
                text: "OK"
                font.pixelSize: 14
                font.weight: Font.Medium
                backgroundColor: Qt.rgba(0.56, 0.56, 0.58, 0.25)
                foregroundColor: "white"
                onClicked: view.model.dismiss()
            }
            PrimaryButton {
                objectName: "noInternetSettings"
                Layout.fillWidth: true
                // Equal shares of the row, whatever the labels.
                Layout.preferredWidth: 1
                maximumWidth: 10000
                maximumHeight: 35
                text: "Settings"
                font.pixelSize: 14
                font.weight: Font.Medium
                backgroundColor: Qt.rgba(0, 0.48, 1, 0.25)
                foregroundColor: "#0A84FF"
                onClicked: {
                    view.model.openNetworkSettings()
                    view.model.dismiss()
                }
            }
        }
    }
}
