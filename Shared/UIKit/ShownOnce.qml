import QtQuick

// Placed in an item, whether the window has shown that item once. The
// software renderer leaves a layer blank in the first frame of an item made
// with its layer on (inside another layer, until something else changes),
// while a layer switched on once the item has been shown starts from what the
// window drew. So an item waits for `isShown` before it turns its layer on.
// Other renderers draw a new layer at once: there it holds from the start.
Item {
    id: watch

    // Until it is in a window its renderer is unknown: it counts as the software one.
    readonly property bool isSoftware: GraphicsInfo.api === GraphicsInfo.Software || GraphicsInfo.api === GraphicsInfo.Unknown
    property bool hasBeenShown: false
    readonly property bool isShown: hasBeenShown || !isSoftware

    Connections {
        // The software renderer draws on this thread; only its frames are watched.
        target: !watch.hasBeenShown && watch.GraphicsInfo.api === GraphicsInfo.Software ? watch.Window.window : null
        function onFrameSwapped() {
            watch.hasBeenShown = watch.visible
        }
    }
}
