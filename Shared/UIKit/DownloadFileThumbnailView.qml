import QtQuick
import Larkspire.UIKit

// A file's preview in a `side` by `side` square (stretched to fill it unless
// another fill mode is asked for): its thumbnail once one is found, else the
// icon of its type, else the document symbol. The downloads and the file
// tray's tiles show their files with it.
Item {
    id: thumbnail

    property string thumbnailSource
    property string iconSource
    property real side: 25
    property int fillMode: Image.Stretch

    readonly property bool showsThumbnail: preview.status === Image.Ready
    readonly property bool showsIcon: !showsThumbnail && icon.status === Image.Ready

    implicitWidth: side
    implicitHeight: side
    width: side
    height: side

    Image {
        id: preview
        objectName: "thumbnailImage"
        anchors.fill: parent
        source: thumbnail.thumbnailSource
        sourceSize.width: thumbnail.side * 2
        sourceSize.height: thumbnail.side * 2
        fillMode: thumbnail.fillMode
        asynchronous: true
        visible: thumbnail.showsThumbnail
    }
    Image {
        id: icon
        objectName: "fileIcon"
        anchors.fill: parent
        source: thumbnail.iconSource
        sourceSize.width: thumbnail.side * 2
        sourceSize.height: thumbnail.side * 2
        fillMode: thumbnail.fillMode
        visible: thumbnail.showsIcon
    }
    SymbolImage {
        anchors.centerIn: parent
        visible: !thumbnail.showsThumbnail && !thumbnail.showsIcon
        symbolName: "document.fill"
        pointSize: thumbnail.side * 0.8
        color: "white"
    }
}
