pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Integrations

// The traffic home page: connected, today's visitors of the chosen analytics
// provider with the live count and page views, and a footer with the state
// of the last refresh; otherwise the form that connects the provider with a
// site and a read-only key. The options menu switches provider, refreshes,
// disconnects and opens the fine print. The typed key lives only here until
// it is handed over, and is dropped when the page goes.
Item {
    id: page

    property TrafficViewModel model: null
    // Whether this page is the pager's shown page. The pager makes its pages
    // only while they are on screen, so a page starts out shown.
    property bool isActive: true
    property string token: ""
    property string site: ""
    property string host: ""
    property bool showsFinePrint: false

    readonly property bool hasModel: model !== null
    readonly property bool isUmami: hasModel && model.selectedID === "umami"
    readonly property string providerName: isUmami ? "Umami" : "Plausible"
    readonly property string siteLabel: isUmami ? "Website ID" : "Site domain"
    readonly property bool canConnect: !isBlank(token) && !isBlank(site)
    readonly property bool isConnected: hasModel && model.isConnected
    readonly property var snapshot: hasModel ? model.snapshot : ({})
    // Read through the snapshot as well, so that both are of the same record.
    readonly property bool hasRecord: hasModel && model.hasRecord && snapshot.capturedAt !== undefined
    readonly property bool isFresh: hasRecord && model.isFresh
    readonly property bool hasTodayVisitors: hasRecord && snapshot.todayVisitors !== undefined
    readonly property bool showsLive: hasTodayVisitors && isFresh && !model.isOffline
    readonly property bool showsPageviews: hasRecord && snapshot.todayPageviews !== undefined
    readonly property string finePrint: "Counts come from your analytics provider. Comparisons are calculated on this "
        + "computer.\n\nUse a read-only API key. It stays in your keyring, and requests go directly to "
        + providerName + "."

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function formatted(key, values) {
        return SettingsText.formatted(key, key, values, SettingsText.localeName)
    }
    function isBlank(value) {
        return value.replace(/^\s+|\s+$/g, "").length === 0
    }
    function title() {
        if (model.siteIdentifier.length > 0)
            return model.siteIdentifier
        return hasRecord ? PanelCapture.dayLabel(snapshot.capturedAt, new Date()) : "Today"
    }
    function visitorsLabel() {
        if (!isFresh)
            return "visitors on " + PanelCapture.dayLabel(snapshot.capturedAt, new Date())
        return hasTodayVisitors ? "visitors today" : "visitors now"
    }
    function selectProvider(identifier) {
        token = ""
        model.select(identifier)
        site = model.siteIdentifier
        host = model.umamiHost
        model.refreshNow(true)
    }
    function connectAccount() {
        if (!canConnect)
            return
        model.setSiteIdentifier(site)
        if (isUmami)
            model.setUmamiHost(host)
        // A refused key, or one the keyring did not keep, stays in the field to be corrected.
        model.connectProvider(token)
    }
    // Each time the page becomes the shown page: the stored site and host, and an unforced refresh.
    function activate() {
        // Called as the model is handed over, before the bindings on it have followed.
        if (model === null)
            return
        model.isVisible = isActive
        if (isActive) {
            site = model.siteIdentifier
            host = model.umamiHost
            model.refreshNow(false)
        }
    }

    Connections {
        target: page.model
        function onKeySaved() {
            page.token = ""
            page.model.refreshNow(true)
        }
    }

    objectName: "trafficView"
    onIsActiveChanged: activate()
    onModelChanged: activate()
    onShowsFinePrintChanged: finePrintPanel.isPresented = showsFinePrint
    Component.onCompleted: activate()
    Component.onDestruction: {
        token = ""
        if (model !== null)
            model.isVisible = false
    }

    PanelFinePrint {
        id: finePrintPanel
        objectName: "trafficFinePrint"
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        text: page.finePrint
        // Its close control clears `isPresented` itself.
        onIsPresentedChanged: page.showsFinePrint = isPresented

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Text {
                    objectName: "trafficTitle"
                    Layout.fillWidth: page.isConnected
                    text: page.isConnected ? page.title() : page.formatted("Connect %@", [page.providerName])
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: page.isConnected ? 1 : 100
                    wrapMode: page.isConnected ? Text.NoWrap : Text.WordWrap
                }
                Item { Layout.fillWidth: !page.isConnected }
                BusyIndicator {
                    objectName: "trafficSpinner"
                    visible: page.hasModel && page.model.isLoading
                    implicitWidth: 16
                    implicitHeight: 16
                }
                PressableButton {
                    id: optionsButton
                    objectName: "trafficOptions"
                    implicitWidth: 26
                    implicitHeight: 26
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: page.text("Traffic options")
                    onClicked: optionsMenu.open()
                    contentItem: SymbolImage {
                        symbolName: "ellipsis"
                        pointSize: 12
                        semibold: true
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                    background: Rectangle {
                        radius: width / 2
                        color: Qt.rgba(1, 1, 1, 0.1)
                    }

                    PanelMenu {
                        id: optionsMenu
                        objectName: "trafficOptionsMenu"
                        title: page.text("Provider")
                        // Under the button and ending at its trailing edge, so the
                        // menu stays inside the notch the page sits at the end of.
                        x: optionsButton.width - width
                        y: optionsButton.height

                        Repeater {
                            model: [{ identifier: "plausible", name: "Plausible" }, { identifier: "umami", name: "Umami" }]
                            delegate: PanelMenuItem {
                                id: providerItem
                                required property var modelData
                                objectName: "trafficProvider:" + modelData.identifier
                                text: page.text(modelData.name)
                                checkable: true
                                checked: page.hasModel && page.model.selectedID === modelData.identifier
                                enabled: page.hasModel && !page.model.isLoading
                                onTriggered: {
                                    page.selectProvider(providerItem.modelData.identifier)
                                    providerItem.checked = Qt.binding(() => page.hasModel
                                        && page.model.selectedID === providerItem.modelData.identifier)
                                }
                            }
                        }
                        PanelMenuSeparator { visible: page.isConnected; height: visible ? implicitHeight : 0 }
                        PanelMenuItem {
                            objectName: "trafficRefresh"
                            text: page.text("Refresh")
                            visible: page.isConnected
                            height: visible ? implicitHeight : 0
                            enabled: page.hasModel && !page.model.isLoading && !page.model.isOffline
                            onTriggered: page.model.refreshNow(true)
                        }
                        PanelMenuItem {
                            objectName: "trafficDisconnect"
                            text: page.text("Disconnect")
                            destructive: true
                            visible: page.isConnected
                            height: visible ? implicitHeight : 0
                            enabled: page.hasModel && !page.model.isLoading
                            onTriggered: page.model.disconnectProvider()
                        }
                        PanelMenuSeparator { }
                        PanelMenuItem {
                            objectName: "trafficAbout"
                            text: page.text("About these numbers")
                            onTriggered: page.showsFinePrint = true
                        }
                    }
                }
            }

            Item { visible: page.isConnected; Layout.fillHeight: true; Layout.minimumHeight: 4 }

            ColumnLayout {
                objectName: "trafficCounts"
                visible: page.isConnected && page.hasRecord
                Layout.fillWidth: true
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        objectName: "trafficVisitors"
                        Layout.alignment: Qt.AlignBaseline
                        Layout.maximumWidth: page.width - 28 - visitorsCaption.implicitWidth - 8
                        text: page.hasRecord ? page.model.visitorNumberText : ""
                        textFormat: Text.PlainText
                        color: "#32ADE6"
                        font.pixelSize: 36
                        font.weight: Font.Light
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 18
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        id: visitorsCaption
                        objectName: "trafficVisitorsCaption"
                        Layout.alignment: Qt.AlignBaseline
                        text: page.hasRecord ? page.visitorsLabel() : ""
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.55)
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                    Item { Layout.fillWidth: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Row {
                        objectName: "trafficLive"
                        visible: page.showsLive
                        spacing: 4
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 6
                            height: 6
                            radius: 3
                            color: "#30D158"
                        }
                        Text {
                            // Without grouping: the count as a plain integer.
                            text: page.hasRecord ? page.formatted("%lld live", [String(page.snapshot.currentVisitors)]) : ""
                            textFormat: Text.PlainText
                            color: Qt.rgba(1, 1, 1, 0.6)
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                    }
                    Text {
                        objectName: "trafficPageviews"
                        visible: page.showsPageviews
                        text: page.showsPageviews ? page.formatted("%@ pageviews", [page.model.pageviewsNumberText]) : ""
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                    Item { Layout.fillWidth: true }
                }
            }

            Text {
                objectName: "trafficLoading"
                visible: page.isConnected && !page.hasRecord
                text: page.text("Loading…")
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.4)
                font.pixelSize: 30
                font.weight: Font.Light
            }

            Item { visible: page.isConnected; Layout.fillHeight: true; Layout.minimumHeight: 4 }

            RowLayout {
                objectName: "trafficFooter"
                visible: page.isConnected
                Layout.fillWidth: true
                spacing: 6

                SymbolImage {
                    visible: page.hasModel && page.model.isOffline
                    symbolName: "wifi.slash"
                    pointSize: 11
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
                Text {
                    objectName: "trafficStatus"
                    Layout.fillWidth: true
                    text: !page.hasModel ? ""
                        : page.model.isOffline ? page.text("Offline · last saved data")
                        : page.model.error.length > 0 ? page.model.error
                        : page.hasRecord ? PanelCapture.updatedLabel(page.snapshot.capturedAt, new Date()) : ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.45)
                    font.pixelSize: 11
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "trafficProviderName"
                    text: page.providerName
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.45)
                    font.pixelSize: 11
                }
            }

            ColumnLayout {
                objectName: "trafficConnectForm"
                visible: !page.isConnected
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumWidth: 340
                Layout.alignment: Qt.AlignHCenter
                spacing: 8

                Item { Layout.fillHeight: true }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    PanelTextField {
                        objectName: "trafficSiteField"
                        Layout.fillWidth: true
                        text: page.site
                        placeholderText: page.siteLabel
                        Accessible.name: page.siteLabel
                        onTextEdited: page.site = text
                        onAccepted: page.model.setSiteIdentifier(page.site)
                    }
                    PanelTextField {
                        objectName: "trafficHostField"
                        visible: page.isUmami
                        Layout.fillWidth: true
                        text: page.host
                        placeholderText: page.formatted("Host, e.g. %@", ["analytics.example.com"])
                        Accessible.name: page.text("Umami host")
                        onTextEdited: page.host = text
                        onAccepted: page.model.setUmamiHost(page.host)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    PanelTextField {
                        objectName: "trafficKeyField"
                        Layout.fillWidth: true
                        text: page.token
                        echoMode: TextInput.Password
                        placeholderText: page.text("Read-only API key · kept in your keyring")
                        Accessible.name: page.formatted("%@ API key", [page.providerName])
                        onTextEdited: page.token = text
                        onAccepted: page.connectAccount()
                    }
                    PanelIconButton {
                        objectName: "trafficConnectButton"
                        systemName: "arrow.right"
                        tint: "#32ADE6"
                        size: 30
                        isFilled: true
                        label: "Connect"
                        enabled: page.canConnect
                        onClicked: page.connectAccount()
                    }
                }
                Text {
                    objectName: "trafficError"
                    visible: page.hasModel && page.model.error.length > 0
                    Layout.fillWidth: true
                    text: page.hasModel ? page.model.error : ""
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 0.23, 0.19, 0.9)
                    font.pixelSize: 11
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
