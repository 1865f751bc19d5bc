pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Integrations

// The revenue page: without a key for the selected account, a one-line form
// for a read-only key; with one, today's gross revenue per currency (up to
// three), the capture's day, a caption with the connection state, and a menu
// to switch between the live and the test account, refresh, disconnect and
// read how the numbers are made.
Item {
    id: page

    property RevenueViewModel model
    // True while this page is the pager's current page.
    property bool isActive: true
    property string providerName: "Dodo"

    property string token: ""
    property bool showsFinePrint: false
    property date now: new Date()

    readonly property bool hasModel: model !== null
    readonly property bool isConnected: hasModel && model.isConnected
    readonly property bool isLoading: hasModel && model.isLoading
    readonly property bool isOffline: hasModel && model.isOffline
    readonly property string errorText: hasModel ? model.errorText : ""
    readonly property var amounts: hasModel ? model.todayAmounts : []
    readonly property string finePrint: text("Gross successful payments for the day shown, including tax, before refunds and fees. Grouped by creation date; currencies stay separate.\n\nTest mode shows sandbox payments, not live sales.\n\nUse a read-only API key. It stays in your keyring, and requests go directly to Dodo Payments.")

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function isBlank(value) {
        return value.replace(/^\s+|\s+$/g, "").length === 0
    }
    // A refused key, or one the keyring did not keep, stays in the field to be corrected.
    function connectAccount() {
        model.connectKey(token)
    }
    function choose(id) {
        token = ""
        model.select(id)
        model.refreshNow(true)
    }
    function follow() {
        if (!model) {
            return
        }
        model.isVisible = isActive
        if (isActive) {
            now = new Date()
            model.refreshNow(false)
        }
    }

    objectName: "revenueView"

    onIsActiveChanged: follow()
    // The host may hand the model over after the page is made.
    onModelChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: {
        token = ""
        if (hasModel) {
            model.isVisible = false
        }
    }

    Connections {
        target: page.model
        function onChanged() { page.now = new Date() }
        function onKeySaved() {
            page.token = ""
            page.model.refreshNow(true)
        }
    }

    PanelFinePrint {
        id: finePrintPanel
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        isPresented: page.showsFinePrint
        text: page.finePrint
        onIsPresentedChanged: page.showsFinePrint = isPresented

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                id: header
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "revenueTitle"
                    text: !page.isConnected ? page.text("Connect ") + page.providerName
                        : page.model.hasRecord ? PanelCapture.dayLabel(page.model.capturedAt, page.now)
                        : page.text("Today")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
                Rectangle {
                    objectName: "revenueTestBadge"
                    visible: page.hasModel && page.model.isTestMode
                    implicitWidth: badgeText.implicitWidth + 12
                    implicitHeight: 16
                    radius: 8
                    color: Qt.rgba(1, 0.584, 0, 0.18)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: page.text("Test mode, sandbox payments")
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: page.text("TEST")
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.bold: true
                        color: "#ff9500"
                    }
                }
                Item { Layout.fillWidth: true }
                BusyIndicator {
                    objectName: "revenueLoading"
                    visible: page.isLoading
                    running: page.isLoading
                    implicitWidth: 16
                    implicitHeight: 16
                }
                PressableButton {
                    id: menuButton
                    objectName: "revenueMenuButton"
                    implicitWidth: 26
                    implicitHeight: 26
                    Accessible.name: page.text("Revenue options")
                    onClicked: optionsMenu.open()
                    background: Rectangle {
                        radius: 13
                        color: Qt.rgba(1, 1, 1, 0.1)
                    }
                    contentItem: SymbolImage {
                        symbolName: "ellipsis"
                        pointSize: 12
                        semibold: true
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                    PanelMenu {
                        id: optionsMenu
                        objectName: "revenueMenu"
                        title: page.text("Account")
                        // Under the button and ending at its trailing edge, so the
                        // menu stays inside the notch the page sits at the end of.
                        x: menuButton.width - width
                        y: menuButton.height

                        PanelMenuItem {
                            objectName: "revenueAccountLive"
                            text: page.providerName + " · " + page.text("Live")
                            checkable: true
                            checked: page.hasModel && page.model.selectedID === "dodo.live"
                            enabled: !page.isLoading
                            onTriggered: page.choose("dodo.live")
                        }
                        PanelMenuItem {
                            objectName: "revenueAccountTest"
                            text: page.providerName + " · " + page.text("Test")
                            checkable: true
                            checked: page.hasModel && page.model.selectedID === "dodo.test"
                            enabled: !page.isLoading
                            onTriggered: page.choose("dodo.test")
                        }
                        PanelMenuSeparator { visible: page.isConnected; height: visible ? implicitHeight : 0 }
                        PanelMenuItem {
                            objectName: "revenueRefresh"
                            text: page.text("Refresh")
                            visible: page.isConnected
                            height: visible ? implicitHeight : 0
                            enabled: !page.isLoading && !page.isOffline
                            onTriggered: page.model.refreshNow(true)
                        }
                        PanelMenuItem {
                            objectName: "revenueDisconnect"
                            text: page.text("Disconnect")
                            destructive: true
                            visible: page.isConnected
                            height: visible ? implicitHeight : 0
                            enabled: !page.isLoading
                            onTriggered: page.model.disconnectAccount()
                        }
                        PanelMenuSeparator { }
                        PanelMenuItem {
                            objectName: "revenueAbout"
                            text: page.text("About these numbers")
                            onTriggered: page.showsFinePrint = true
                        }
                    }
                }
            }

            Item {
                visible: page.isConnected
                Layout.fillHeight: true
                Layout.minimumHeight: 4
            }

            Item {
                objectName: "revenueAmounts"
                visible: page.isConnected
                Layout.fillWidth: true
                implicitHeight: amountsRow.implicitHeight

                Text {
                    objectName: "revenueAmountsStatus"
                    visible: !page.hasModel || !page.model.hasRecord || page.amounts.length === 0
                    text: page.hasModel && page.model.hasRecord ? page.text("No sales yet") : page.text("Loading…")
                    textFormat: Text.PlainText
                    font.pixelSize: 30
                    font.weight: Font.Light
                    color: Qt.rgba(1, 1, 1, page.hasModel && page.model.hasRecord ? 0.5 : 0.4)
                }
                RowLayout {
                    id: amountsRow
                    visible: page.amounts.length > 0
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: page.amounts
                        delegate: Text {
                            required property string modelData
                            required property int index
                            objectName: "revenueAmount:" + index
                            Layout.alignment: Qt.AlignBaseline
                            Layout.maximumWidth: amountsRow.width
                            text: modelData
                            textFormat: Text.PlainText
                            font.pixelSize: index === 0 ? 36 : 18
                            font.weight: Font.Light
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: font.pixelSize / 2
                            maximumLineCount: 1
                            color: index === 0 ? "#30d158" : Qt.rgba(1, 1, 1, 0.7)
                        }
                    }
                }
            }

            Item {
                visible: page.isConnected
                Layout.fillHeight: true
                Layout.minimumHeight: 4
            }

            RowLayout {
                objectName: "revenueCaption"
                visible: page.isConnected
                Layout.fillWidth: true
                spacing: 6

                SymbolImage {
                    visible: page.isOffline
                    symbolName: "wifi.slash"
                    pointSize: 11
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
                Text {
                    objectName: "revenueStatus"
                    Layout.fillWidth: true
                    text: page.isOffline ? page.text("Offline · last saved data")
                        : page.errorText !== "" ? page.errorText
                        : page.hasModel && page.model.hasRecord ? PanelCapture.updatedLabel(page.model.capturedAt, page.now)
                        : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
                Text {
                    text: page.text("Gross, before refunds & fees")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
            }

            ColumnLayout {
                objectName: "revenueKeyForm"
                visible: !page.isConnected
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 8

                Item { Layout.fillHeight: true }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 300
                    Layout.fillWidth: true
                    spacing: 8
                    PanelTextField {
                        id: keyField
                        objectName: "revenueKeyField"
                        Layout.fillWidth: true
                        echoMode: TextInput.Password
                        text: page.token
                        placeholderText: page.text("Read-only API key · kept in your keyring")
                        Accessible.name: page.providerName + page.text(" API key")
                        onTextEdited: page.token = text
                        onAccepted: page.connectAccount()
                    }
                    PanelIconButton {
                        objectName: "revenueConnect"
                        systemName: "arrow.right"
                        tint: "#30d158"
                        size: 30
                        isFilled: true
                        label: page.text("Connect")
                        enabled: !page.isBlank(page.token)
                        onClicked: page.connectAccount()
                    }
                }
                Text {
                    objectName: "revenueFormError"
                    visible: page.errorText !== ""
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 300
                    text: page.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: Qt.rgba(1, 0.23, 0.19, 0.9)
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
