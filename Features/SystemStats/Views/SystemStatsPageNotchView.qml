pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.SystemStats

// The system stats home page: a CPU and a memory card side by side at the
// bottom, each with its value in its level's colour and a graph of the last
// samples; either card hides by its setting. Sampling runs while the page is
// on screen. A click on a card opens the system monitor and collapses the notch.
Item {
    id: view

    property SystemStatsPageModel model: null
    readonly property SystemStatsViewModel stats: model !== null ? model.stats : null
    readonly property var levelColors: ({ "green": "#34C759", "orange": "#FF9500", "red": "#FF3B30" })

    function levelColor(percent) {
        return model !== null ? levelColors[model.levelColor(percent)] : "white"
    }

    objectName: "systemStatsView"
    onModelChanged: if (model !== null) model.startSampling(view)
    Component.onCompleted: if (model !== null) model.startSampling(view)
    Component.onDestruction: if (model !== null) model.stopSampling(view)

    component CardLabel: Row {
        id: label
        property string symbol
        property string caption
        spacing: 4
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbolName: label.symbol
            pointSize: 16
            semibold: true
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: label.caption
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.6)
        }
    }

    component Card: Rectangle {
        id: card
        default property alias header: headerRow.data
        property list<real> history: []
        property color levelColor: "white"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        // Content of at most 75, padded by 10 above and below.
        Layout.maximumHeight: 75 + 20
        Layout.alignment: Qt.AlignBottom
        implicitHeight: content.implicitHeight + 20
        radius: 24
        color: Qt.rgba(1, 1, 1, 0.1)
        Accessible.role: Accessible.Button

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            spacing: 8
            RowLayout {
                id: headerRow
                Layout.fillWidth: true
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Qt.rgba(1, 1, 1, 0.15)
            }
            Item { Layout.fillHeight: true }
            SleekMiniGraphView {
                objectName: "systemStatsGraph"
                Layout.fillWidth: true
                Layout.preferredHeight: 28
                model: view.model
                history: card.history
                color: card.levelColor
            }
        }
        TapHandler {
            onTapped: if (view.model !== null) view.model.openActivityMonitor()
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8

        Card {
            objectName: "systemStatsCPUCard"
            visible: view.model !== null && view.model.showsCPUGraph
            history: view.stats !== null ? view.stats.cpuHistory : []
            levelColor: view.levelColor(view.stats !== null ? view.stats.cpuUsage : 0)
            Accessible.name: "CPU"

            CardLabel { symbol: "cpu"; caption: "CPU" }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "systemStatsCPUValue"
                text: view.stats !== null ? view.stats.cpuText : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: view.levelColor(view.stats !== null ? view.stats.cpuUsage : 0)
            }
        }
        Card {
            objectName: "systemStatsMemoryCard"
            visible: view.model !== null && view.model.showsMemoryGraph
            history: view.stats !== null ? view.stats.memoryHistory : []
            levelColor: view.levelColor(view.stats !== null ? view.stats.memoryUsagePercent : 0)
            Accessible.name: "RAM"

            CardLabel { symbol: "memorychip"; caption: "RAM" }
            Item { Layout.fillWidth: true }
            Column {
                spacing: 1
                Text {
                    objectName: "systemStatsMemoryValue"
                    anchors.right: parent.right
                    text: view.stats !== null ? view.stats.memoryPercentText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: view.levelColor(view.stats !== null ? view.stats.memoryUsagePercent : 0)
                }
                Text {
                    objectName: "systemStatsMemoryAmount"
                    anchors.right: parent.right
                    text: view.stats !== null ? view.stats.memoryAmountText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 8
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }
        }
    }
}
