import QtQuick

// The software renderer's layer of an item, for the masks that cut it there
// (a LayerMask inside the item). An item layer is painted upside down and
// flipped when shown, and Qt's raster engine reads outside the pixmaps of
// shrunk items (views and tiles in their entrance) painted through that flip,
// which crashes. This layer paints upright; its one flip is undone where it is
// shown, at full size. The item it shows still takes the pointer.
//   UprightSoftwareLayer { anchors.fill: content; sourceItem: drawsInSoftware ? content : null }
ShaderEffectSource {
    id: layer

    visible: sourceItem !== null
    hideSource: sourceItem !== null
    textureMirroring: ShaderEffectSource.NoMirroring
    transform: Scale {
        origin.y: layer.height / 2
        yScale: -1
    }
}
