import QtQuick

// Placed in an item drawn through a layer, the rectangle that layer should
// take in. At a density other than 1 (a scale factor of 2 or 1.5) Qt's
// software renderer paints a layer's picture lower by the item's height times
// (ratio - 1): at 2 wholly outside the layer, which then shows blank. Moved up
// by as much, the rectangle lands the picture where it belongs. Elsewhere it
// is the whole item, as a layer takes by default.
//   Item { layer.enabled: true; layer.sourceRect: taken.rect; LayerSourceRect { id: taken } }
Item {
    readonly property real ratio: Screen.devicePixelRatio
    readonly property bool isSoftware: GraphicsInfo.api === GraphicsInfo.Software
    readonly property rect rect: isSoftware && ratio !== 1 && parent
        ? Qt.rect(0, parent.height / ratio - parent.height, parent.width, parent.height)
        : Qt.rect(0, 0, 0, 0)
}
