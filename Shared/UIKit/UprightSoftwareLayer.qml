import QtQuick

// The software renderer's layer of an item, for the masks that cut it there
// (a LayerMask inside the item). An item layer is painted upside down and
// flipped when shown, and Qt's raster engine reads outside the pixmaps of
// shrunk items (views and tiles in their entrance) painted through that flip,
// which crashes. This layer paints upright; its one flip is undone where it is
// shown, at full size. The item it shows still takes the pointer.
// Qt's software layer maps the rectangle it shows, cut down to whole pixels,
// onto a pixmap rounded up: an item of a fractional size (a notch 413.9 wide)
// would be painted stretched and up to half a pixel off, and a round button's
// middle column would fall between its corner pieces as a dark seam. So this
// layer shows the item's rectangle grown to whole points, one pixel for one.
//   UprightSoftwareLayer { anchors.fill: content; sourceItem: drawsInSoftware ? content : null }
Item {
    id: upright

    property alias sourceItem: layer.sourceItem

    visible: sourceItem !== null

    ShaderEffectSource {
        id: layer

        width: Math.ceil(upright.width)
        height: Math.ceil(upright.height)
        sourceRect: Qt.rect(0, 0, width, height)
        hideSource: sourceItem !== null
        textureMirroring: ShaderEffectSource.NoMirroring
        transform: Scale {
            origin.y: layer.height / 2
            yScale: -1
        }
    }
}
