import QtQuick
import Larkspire.UIKit

// How notch content will look, inside a settings page: a canvas standing for
// the top of the screen (gray, with the light or dark background image) and at
// its top centre the notch surface drawn exactly as the notch draws it, always
// in the dark scheme, with the caller's content over it. Everything outside
// `previewWidth` by `previewHeight` is cut off. The glass looks use the fixed
// tint 0.4, not the user's setting.
Item {
    id: preview

    property bool isDarkScheme: SettingsTheme.isDarkScheme
    property real notchWidth: 280
    property real notchHeight: 148
    property real previewWidth: Infinity
    property real previewHeight: 166
    property real topCornerRadius: 24
    property real bottomCornerRadius: 36
    // "black", "semi", "glass" or "glassDark"
    property string backgroundStyle: "black"
    property bool isDynamicIsland: false
    property real dynamicIslandCornerRadius: 0
    property bool showsStroke: false
    property color strokeColor: Qt.rgba(1, 1, 1, 0.2)
    property real strokeWidth: 1.5
    property url lightBackgroundImage
    property url darkBackgroundImage
    // Image.PreserveAspectCrop (fill) or Image.PreserveAspectFit (fit)
    property int backgroundImageFillMode: Image.PreserveAspectCrop
    property real backgroundImageOpacity: 1
    default property alias overlay: overlayHolder.data

    readonly property url backgroundImage: isDarkScheme ? darkBackgroundImage : lightBackgroundImage
    readonly property bool hasBackgroundImage: String(backgroundImage).length > 0

    implicitWidth: isFinite(previewWidth) ? previewWidth : notchWidth + 40
    implicitHeight: previewHeight
    clip: true

    Item {
        id: canvas
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, preview.previewWidth)
        height: preview.previewHeight

        Rectangle {
            objectName: "previewCanvas"
            anchors.fill: parent
            radius: 10
            color: Qt.rgba(0.5, 0.5, 0.5, preview.isDarkScheme ? 0.08 : 0.18)
        }
        RoundedPicture {
            objectName: "previewBackground"
            anchors.fill: parent
            radius: 10
            visible: preview.hasBackgroundImage
            source: preview.backgroundImage
            fillMode: preview.backgroundImageFillMode
            opacity: preview.backgroundImageOpacity
        }
        // The canvas's thin border lies over its picture.
        Rectangle {
            objectName: "previewCanvasBorder"
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(0.5, 0.5, 0.5, 0.1)
        }
        NotchBackgroundSurface {
            id: surface
            objectName: "previewNotch"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            width: preview.notchWidth
            height: preview.notchHeight
            style: preview.backgroundStyle
            glassTint: 0.4
            topCornerRadius: preview.topCornerRadius
            bottomCornerRadius: preview.bottomCornerRadius
            isDynamicIsland: preview.isDynamicIsland
            dynamicIslandCornerRadius: preview.dynamicIslandCornerRadius
            strokeColor: preview.showsStroke ? preview.strokeColor : "transparent"
            strokeWidth: preview.strokeWidth

            Item {
                id: overlayHolder
                anchors.fill: parent
            }
        }
    }
}
