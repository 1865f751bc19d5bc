import QtQuick
import Qt.labs.lottieqt 1.0
import Qt5Compat.GraphicalEffects

// One of the walk-through's vector animations, with an optional coloured glow.
// `bounce` plays it forwards and backwards in a loop; otherwise it plays once,
// up to `lastFrame` when that is set, and stays on that frame (`isStopped`).
Item {
    id: root

    property string name
    property bool bounce: false
    property int lastFrame: -1
    property color glowColor: "transparent"
    readonly property bool isStopped: hasRun

    // The frames are stepped here, not by the player's own clock: Qt 6.4's
    // player, sent to a frame it has prepared already (as its start() does
    // right after loading), waits for good for frames it never prepares, so
    // an early frame (nothing, a dot) stays on screen. Sent to every frame in
    // turn, in the direction it moves, it prepares each one.
    readonly property int runEndFrame: lastFrame >= 0 ? Math.min(lastFrame, animation.endFrame) : animation.endFrame
    property int frame: 0
    property bool hasRun: false

    function stepFrame() {
        const forward = animation.direction === LottieAnimation.Forward
        const next = frame + (forward ? 1 : -1)
        if (next >= animation.startFrame && next <= runEndFrame) {
            frame = next
            animation.gotoAndStop(frame)
        } else if (bounce) {
            // What it prepared past this end, from the other end, would fill its
            // cache for the way back: sent here once more first, it drops that.
            animation.gotoAndStop(frame)
            animation.direction = forward ? LottieAnimation.Reverse : LottieAnimation.Forward
        } else {
            frameStep.stop()
            hasRun = true
        }
    }

    LottieAnimation {
        id: animation
        anchors.fill: parent
        source: Qt.resolvedUrl("Animations/" + root.name + ".json")
        autoPlay: false
        onStatusChanged: {
            if (status === LottieAnimation.Ready)
                frameStep.start()
        }
    }

    Timer {
        id: frameStep
        interval: 1000 / Math.max(1, animation.frameRate)
        repeat: true
        onTriggered: root.stepFrame()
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
