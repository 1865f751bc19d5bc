import QtQuick

// A picture cut to a rounded rectangle the size of the item, its aspect kept:
// scaled to fill it and cropped about the centre, or scaled to fit inside it.
// Drawn, not masked: the software renderer's layers are opaque, and a masked
// corner would show black on the light settings cards. `isShown` tells that
// the picture is loaded and drawn.
Canvas {
    id: picture

    property url source
    property real radius: 10
    // Image.PreserveAspectCrop (fill) or Image.PreserveAspectFit (fit)
    property int fillMode: Image.PreserveAspectCrop

    readonly property string sourceText: String(source)
    property string loadedSource
    readonly property bool isShown: sourceText.length > 0 && loadedSource === sourceText
    // The picture's own size, for the crop or the fit.
    readonly property size pictureSize: Qt.size(pictureMeasure.implicitWidth, pictureMeasure.implicitHeight)

    visible: sourceText.length > 0

    function load() {
        if (sourceText.length > 0 && isImageLoaded(sourceText))
            loadedSource = sourceText
        else if (sourceText.length > 0)
            loadImage(sourceText)
        requestPaint()
    }

    onSourceTextChanged: load()
    Component.onCompleted: load()
    onImageLoaded: load()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onRadiusChanged: requestPaint()
    onFillModeChanged: requestPaint()
    onPictureSizeChanged: requestPaint()
    onPaint: {
        const context = getContext("2d")
        context.reset()
        if (!isShown || pictureSize.width <= 0 || pictureSize.height <= 0 || width <= 0 || height <= 0)
            return
        context.beginPath()
        context.roundedRect(0, 0, width, height, radius, radius)
        context.clip()
        if (fillMode === Image.PreserveAspectFit) {
            const scale = Math.min(width / pictureSize.width, height / pictureSize.height)
            const drawnWidth = pictureSize.width * scale
            const drawnHeight = pictureSize.height * scale
            context.drawImage(sourceText, (width - drawnWidth) / 2, (height - drawnHeight) / 2, drawnWidth, drawnHeight)
        } else {
            const scale = Math.max(width / pictureSize.width, height / pictureSize.height)
            const cropWidth = width / scale
            const cropHeight = height / scale
            context.drawImage(sourceText, (pictureSize.width - cropWidth) / 2, (pictureSize.height - cropHeight) / 2,
                cropWidth, cropHeight, 0, 0, width, height)
        }
    }

    Image {
        id: pictureMeasure
        visible: false
        source: picture.source
    }
}
