import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Clipboard

// The square at the start of a row: a colour swatch, the image, the file's
// icon, or a symbol for the kind of entry.
Rectangle {
    id: thumbnail
    objectName: "clipboardHistoryThumbnail"

    property string kind: "text"
    property bool hasSwatch: false
    property color swatchColor: "transparent"
    property var image
    property var fileIcon

    // What is drawn: "swatch", "image", "fileIcon" or "symbol".
    readonly property string shows: kind === "text" && hasSwatch ? "swatch"
        : kind === "image" && picture.hasImage ? "image"
        : kind === "file" && icon.hasImage ? "fileIcon"
        : "symbol"
    readonly property string symbolName: kind === "url" ? "link"
        : kind === "image" ? "photo"
        : kind === "file" ? "doc"
        : "text.alignleft"
    readonly property color symbolColor: kind === "url" ? "#0A84FF"
        : kind === "image" ? "#BF5AF2"
        : kind === "file" ? "#64D2FF"
        : Qt.rgba(1, 1, 1, 0.6)

    implicitWidth: 30
    implicitHeight: 30
    radius: 8
    color: Qt.rgba(1, 1, 1, 0.09)
    clip: true

    Rectangle {
        objectName: "clipboardHistorySwatch"
        anchors.fill: parent
        anchors.margins: 6
        radius: 5
        visible: thumbnail.shows === "swatch"
        color: thumbnail.swatchColor
    }
    ClipboardThumbnailImage {
        id: picture
        anchors.fill: parent
        visible: thumbnail.shows === "image"
        image: thumbnail.kind === "image" ? thumbnail.image : null
        fills: true
    }
    ClipboardThumbnailImage {
        id: icon
        anchors.fill: parent
        anchors.margins: 3
        visible: thumbnail.shows === "fileIcon"
        image: thumbnail.kind === "file" ? thumbnail.fileIcon : null
        fills: false
    }
    SymbolImage {
        objectName: "clipboardHistoryThumbnailSymbol"
        anchors.centerIn: parent
        visible: thumbnail.shows === "symbol"
        symbolName: thumbnail.symbolName
        pointSize: 12
        semibold: true
        color: thumbnail.symbolColor
    }
}
