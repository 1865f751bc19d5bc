import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Downloads

// The newest download over the collapsed notch: its thumbnail at the left
// (the document symbol while none is known), its progress at the right.
Item {
    id: view

    property DownloadViewModel model
    // The media and files settings: the progress style.
    property var settings
    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool showsRing: settings ? settings.downloadsProgressIndicatorStyle === "circle" : false

    objectName: "downloadNotchView"

    DownloadFileThumbnailView {
        objectName: "downloadThumbnail"
        anchors.left: parent.left
        anchors.leftMargin: view.scale_ * (view.isDynamicIsland ? 6 : 12)
        anchors.verticalCenter: parent.verticalCenter
        visible: view.model ? view.model.hasPrimaryDownload : false
        side: view.isDynamicIsland ? 15 : 25
        thumbnailSource: view.model ? view.model.thumbnailSource : ""
        iconSource: view.model ? view.model.iconSource : ""
    }
    SymbolImage {
        objectName: "downloadPlaceholder"
        anchors.left: parent.left
        anchors.leftMargin: view.scale_ * (view.isDynamicIsland ? 6 : 12)
        anchors.verticalCenter: parent.verticalCenter
        visible: view.model ? !view.model.hasPrimaryDownload : true
        symbolName: "document.fill"
        pointSize: 16
        semibold: true
        color: "white"
    }
    DownloadProgressIndicatorView {
        objectName: "downloadProgress"
        anchors.right: parent.right
        anchors.rightMargin: view.scale_ * (view.isDynamicIsland ? 4 : 14)
        anchors.verticalCenter: parent.verticalCenter
        progress: view.model ? view.model.compactProgress : 0.08
        percentText: view.model ? view.model.compactPercentText : "8%"
        showsRing: view.showsRing
        circleSize: 18
        circleLineWidth: 3
        percentFontSize: 14
    }
}
