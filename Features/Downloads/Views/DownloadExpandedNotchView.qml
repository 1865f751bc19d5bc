import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Downloads

// The newest download in the open notch, along the bottom: its thumbnail,
// its name (scrolling when long) over its folder, and at the right its
// progress over its rate. Empty while no download grows.
Item {
    id: view

    property DownloadViewModel model
    // Handed to both download views; this one draws no setting.
    property var settings
    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property color accent: palette.highlight

    objectName: "downloadExpandedNotchView"

    RowLayout {
        id: row
        objectName: "downloadRow"
        visible: view.model ? view.model.hasPrimaryDownload : false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 20 : 40
        anchors.rightMargin: view.isDynamicIsland ? 20 : 40
        anchors.bottomMargin: 20
        spacing: 2

        DownloadFileThumbnailView {
            id: thumbnail
            side: 45
            thumbnailSource: view.model ? view.model.thumbnailSource : ""
            iconSource: view.model ? view.model.iconSource : ""
        }
        ColumnLayout {
            id: names
            Layout.leftMargin: 6
            spacing: 3
            MarqueeText {
                objectName: "downloadName"
                text: view.model ? view.model.displayName : ""
                font.pixelSize: 14
                font.weight: Font.DemiBold
                textColor: Qt.rgba(1, 1, 1, 0.8)
                minDuration: 2.0
                frameWidth: view.scale_ * 130
                shortTextAlignment: Text.AlignLeft
            }
            Text {
                objectName: "downloadFolder"
                text: view.model ? view.model.directoryName : ""
                font.pixelSize: 14
                color: Qt.rgba(1, 1, 1, 0.4)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        Item { Layout.fillWidth: true }
        // The labels shrink together, down to 0.7 of their size, where the row leaves
        // them less than their width beside the thumbnail and the name.
        ColumnLayout {
            id: labels
            objectName: "downloadLabels"

            readonly property real room: row.width - thumbnail.implicitWidth - names.implicitWidth
                - names.Layout.leftMargin - 3 * row.spacing
            readonly property real naturalWidth: Math.max(progressMetrics.advanceWidth, speedMetrics.advanceWidth)
            readonly property real fit: naturalWidth > 0 ? Math.max(0.7, Math.min(1, room / naturalWidth)) : 1
            readonly property color fill: Qt.rgba(view.accent.r, view.accent.g, view.accent.b, 0.8)

            // Whole pixels, rounded down so that a fitted label never grows past its room.
            function sized(full) {
                return Math.max(Math.ceil(full * 0.7), Math.floor(full * fit))
            }

            spacing: 4

            TextMetrics {
                id: progressMetrics
                text: view.model ? view.model.progressLabel : ""
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            TextMetrics {
                id: speedMetrics
                text: view.model ? view.model.speedLabel : ""
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
            GradientText {
                objectName: "downloadProgressLabel"
                Layout.alignment: Qt.AlignRight
                text: progressMetrics.text
                font.pixelSize: labels.sized(14)
                font.weight: Font.DemiBold
                color: labels.fill
            }
            GradientText {
                objectName: "downloadSpeedLabel"
                Layout.alignment: Qt.AlignRight
                text: speedMetrics.text
                font.pixelSize: labels.sized(10)
                font.weight: Font.DemiBold
                color: labels.fill
            }
        }
    }
}
