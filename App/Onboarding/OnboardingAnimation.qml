import QtQuick
import Qt5Compat.GraphicalEffects
import Larkspire.UIKit

// One of the walk-through's vector animations, with an optional coloured glow.
// `bounce` plays it forwards and backwards in a loop; otherwise it plays once,
// up to `lastFrame` when that is set, and stays on that frame (`isStopped`).
// It keeps playing while the program is in the background.
Item {
    id: root

    property string name
    property bool bounce: false
    property int lastFrame: -1
    property color glowColor: "transparent"
    readonly property bool isStopped: animation.firstRunDone && !animation.isPlaying

    AnimateImage {
        id: animation
        anchors.fill: parent
        directory: Qt.resolvedUrl("Animations/")
        name: root.name
        loopMode: root.bounce ? "autoReverse" : "playOnce"
        playOnceUntilFrame: root.lastFrame
        backgroundBehavior: "continuePlaying"
    }

    DropShadow {
        anchors.fill: animation
        source: animation
        visible: root.glowColor.a > 0
        color: Qt.rgba(root.glowColor.r, root.glowColor.g, root.glowColor.b, 0.5)
        radius: 16
        horizontalOffset: 0
        verticalOffset: 0
        z: -1
    }
}
