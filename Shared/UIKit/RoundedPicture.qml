import QtQuick

// A picture scaled to fill its frame, its aspect kept and centred, cut to
// rounded corners. Drawn, not masked: the software renderer's layers are
// opaque, and a masked corner would show black on the light settings cards.
Canvas {
    id: picture

    property string source
    property real radius: 10
    property string loadedSource
    readonly property bool isShown: source.length > 0 && loadedSource === source
    // The picture's own size, for the crop.
    readonly property size pictureSize: Qt.size(pictureMeasure.implicitWidth, pictureMeasure.implicitHeight)

    visible: source.length > 0

    function load() {
        if (source.length > 0 && isImageLoaded(source))
            loadedSource = source
        else if (source.length > 0)
            loadImage(source)
        requestPaint()
    }
    onSourceChanged: load()
    Component.onCompleted: load()
    onImageLoaded: load()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onRadiusChanged: requestPaint()
    onPictureSizeChanged: requestPaint()
    onPaint: {
        const context = getContext("2d")
        context.reset()
        if (!isShown || pictureSize.width <= 0 || pictureSize.height <= 0)
            return
        const scale = Math.max(width / pictureSize.width, height / pictureSize.height)
        const cropWidth = width / scale
        const cropHeight = height / scale
        context.beginPath()
        context.roundedRect(0, 0, width, height, radius, radius)
        context.clip()
        context.drawImage(source, (pictureSize.width - cropWidth) / 2, (pictureSize.height - cropHeight) / 2,
            cropWidth, cropHeight, 0, 0, width, height)
    }

    Image {
        id: pictureMeasure
        visible: false
        source: picture.source
    }
}
