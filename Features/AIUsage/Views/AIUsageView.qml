pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.AIUsage

// The AI usage home page: for one agent at a time, an estimate of the tokens
// of the last 30 days read from its session logs on this computer, today's
// figure and one bar per day, with a fine print about the estimate and the
// files left out. The header switches agents, refreshes and opens the fine
// print. Becoming the shown page asks for a refresh; the view model's
// throttle decides whether the logs are read.
Item {
    id: view

    property AIUsageViewModel model: null
    // Whether this page is the pager's shown page. The pager makes its pages
    // only while they are on screen, so a page starts out shown.
    property bool isActive: true
    property bool showsFinePrint: false

    readonly property bool hasModel: model !== null
    readonly property color purple: "#AF52DE"
    readonly property color orange: "#FF9500"
    readonly property var daily: hasModel && model.hasDays ? model.dailyValues() : []
    readonly property real dailyMaximum: Math.max(1, Math.max.apply(null, daily.length > 0 ? daily : [0]))

    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function refreshIfShown() {
        if (view.isActive && view.model !== null) {
            view.model.refreshNow(false)
        }
    }

    objectName: "aiUsageView"
    onIsActiveChanged: refreshIfShown()
    onShowsFinePrintChanged: finePrint.isPresented = showsFinePrint
    onModelChanged: refreshIfShown()
    Component.onCompleted: refreshIfShown()

    PanelFinePrint {
        id: finePrint
        objectName: "aiUsageFinePrint"
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        text: view.hasModel ? view.model.finePrint : ""
        // Its close control clears `isPresented` itself.
        onIsPresentedChanged: view.showsFinePrint = isPresented

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Item {
                    id: toolButton
                    objectName: "aiUsageToolMenu"
                    implicitWidth: toolLabel.implicitWidth
                    implicitHeight: 22
                    enabled: view.hasModel && !view.model.isLoading
                    opacity: enabled ? 1 : 0.5
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: view.text("Usage tool, ") + (view.hasModel ? view.model.toolName : "")

                    Row {
                        id: toolLabel
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text {
                            objectName: "aiUsageToolTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: view.hasModel ? view.model.toolName : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        SymbolImage {
                            anchors.verticalCenter: parent.verticalCenter
                            symbolName: "chevron.down"
                            pointSize: 9
                            semibold: true
                            color: "white"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: toolMenu.open()
                    }
                    PanelMenu {
                        id: toolMenu
                        objectName: "aiUsageMenu"
                        y: toolButton.height
                        title: view.text("Tool")

                        Instantiator {
                            model: [{ tool: "codex", name: "Codex" }, { tool: "claudeCode", name: "Claude Code" }]
                            onObjectAdded: (index, object) => toolMenu.insertItem(index, object)
                            onObjectRemoved: (index, object) => toolMenu.removeItem(object)
                            delegate: PanelMenuItem {
                                id: toolItem
                                required property var modelData
                                objectName: "aiUsageTool:" + modelData.tool
                                text: modelData.name
                                checkable: true
                                checked: view.hasModel && view.model.tool === modelData.tool
                                onTriggered: {
                                    view.model.choose(toolItem.modelData.tool)
                                    toolItem.checked = Qt.binding(
                                        () => view.hasModel && view.model.tool === toolItem.modelData.tool)
                                }
                            }
                        }
                    }
                }
                SymbolImage {
                    symbolName: "lock.fill"
                    pointSize: 9
                    color: Qt.rgba(1, 1, 1, 0.35)
                    Accessible.name: view.text("Local only")
                    Accessible.description: view.text("Read from logs on this computer. Nothing is sent anywhere.")
                    ToolTip.visible: lockHover.hovered
                    ToolTip.delay: 600
                    ToolTip.text: view.text("Read from logs on this computer. Nothing is sent anywhere.")
                    HoverHandler { id: lockHover }
                }
                Item { Layout.fillWidth: true }
                PressableButton {
                    objectName: "aiUsagePartial"
                    visible: view.hasModel && view.model.isPartial
                    implicitHeight: 16
                    implicitWidth: contentItem.implicitWidth + 12
                    Accessible.name: view.text("Incomplete total, show details")
                    onClicked: view.showsFinePrint = true
                    background: Rectangle {
                        radius: 8
                        color: Qt.rgba(1, 0.584, 0, 0.18)
                    }
                    contentItem: Text {
                        text: view.text("Partial")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 10
                        font.bold: true
                        color: view.orange
                    }
                }
                PanelIconButton {
                    objectName: "aiUsageInfo"
                    systemName: "info"
                    tint: "white"
                    size: 24
                    isFilled: true
                    label: "About this estimate"
                    onClicked: view.showsFinePrint = true
                }
                PanelIconButton {
                    objectName: "aiUsageRefresh"
                    systemName: "arrow.clockwise"
                    tint: "white"
                    size: 24
                    isFilled: true
                    label: "Refresh usage"
                    enabled: view.hasModel && !view.model.isLoading
                    onClicked: view.model.refreshNow(true)
                }
            }

            UsageMessage {
                objectName: "aiUsageNotInstalled"
                visible: view.hasModel && !view.model.isInstalled
                symbol: "questionmark.folder"
                message: view.hasModel ? "No " + view.model.toolName + " logs on this computer" : ""
            }
            UsageMessage {
                objectName: "aiUsageReading"
                visible: view.hasModel && view.model.isInstalled && !view.model.hasDays && view.model.isLoading
                symbol: "chart.bar"
                message: "Reading session logs\u2026"
            }
            UsageMessage {
                objectName: "aiUsageEmpty"
                visible: view.hasModel && view.model.isInstalled && !view.model.hasDays && !view.model.isLoading
                symbol: "chart.bar"
                message: "No usage in the last 30 days"
            }

            Item {
                visible: view.hasModel && view.model.isInstalled && view.model.hasDays
                Layout.fillHeight: true
                Layout.minimumHeight: 4
            }
            RowLayout {
                objectName: "aiUsageTotals"
                visible: view.hasModel && view.model.isInstalled && view.model.hasDays
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: totalText.text + " " + totalsLabel.text + (todayColumn.visible
                    ? ", " + todayValue.text + " " + todayLabel.text : "")

                Text {
                    id: totalText
                    objectName: "aiUsageTotal"
                    Layout.alignment: Qt.AlignBaseline
                    text: view.hasModel ? view.model.totalText : ""
                    textFormat: Text.PlainText
                    font.family: "DejaVu Sans"
                    font.pixelSize: 36
                    font.weight: Font.Light
                    color: view.purple
                }
                Text {
                    id: totalsLabel
                    Layout.alignment: Qt.AlignBaseline
                    text: view.text("tokens \u00B7 30 days")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.55)
                }
                Item { Layout.fillWidth: true }
                Column {
                    id: todayColumn
                    readonly property string value: view.hasModel && view.model.hasDays ? view.model.todayText() : ""
                    visible: value.length > 0
                    Text {
                        id: todayValue
                        objectName: "aiUsageToday"
                        anchors.right: parent.right
                        text: todayColumn.value
                        textFormat: Text.PlainText
                        font.family: "DejaVu Sans"
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    Text {
                        id: todayLabel
                        anchors.right: parent.right
                        text: view.text("today")
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                }
            }
            Item {
                visible: view.hasModel && view.model.isInstalled && view.model.hasDays
                Layout.fillHeight: true
                Layout.minimumHeight: 6
            }
            Row {
                id: bars
                objectName: "aiUsageBars"
                visible: view.hasModel && view.model.isInstalled && view.model.hasDays
                Layout.fillWidth: true
                Layout.preferredHeight: 30
                spacing: 3
                Accessible.ignored: true

                Repeater {
                    model: view.daily
                    delegate: Item {
                        id: bar
                        required property var modelData
                        required property int index
                        width: (bars.width - bars.spacing * 29) / 30
                        height: 30
                        Rectangle {
                            objectName: "aiUsageBar"
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: Math.max(bar.modelData / view.dailyMaximum * 30, 3)
                            radius: 1.5
                            color: bar.index === 29 ? view.purple
                                : Qt.rgba(view.purple.r, view.purple.g, view.purple.b, bar.modelData > 0 ? 0.55 : 0.2)
                        }
                    }
                }
            }
        }
    }

    component UsageMessage: ColumnLayout {
        id: usageMessage
        property string symbol
        property string message

        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 6

        Item { Layout.fillHeight: true }
        SymbolImage {
            Layout.alignment: Qt.AlignHCenter
            symbolName: usageMessage.symbol
            pointSize: 22
            color: Qt.rgba(0.686, 0.322, 0.871, 0.8)
        }
        // Filling the width, it takes the message with it: a layout is no wider than its contents want.
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: usageMessage.message
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        Item { Layout.fillHeight: true }
    }
}
