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
    readonly property bool isStopped: stopAtLastFrame.hasStopped

    LottieAnimation {
        id: animation
        anchors.fill: parent
        source: Qt.resolvedUrl("Animations/" + root.name + ".json")
        autoPlay: true
        loops: 1
        onStatusChanged: {
            if (status === LottieAnimation.Ready && root.lastFrame >= 0 && !root.bounce)
                stopAtLastFrame.start()
        }
        onFinished: {
            if (root.bounce) {
                direction = direction === LottieAnimation.Forward ? LottieAnimation.Reverse : LottieAnimation.Forward
                start()
            } else if (root.lastFrame >= 0) {
                stopAtLastFrame.stopThere()
            }
        }
    }

    // The player's end frame is the document's own and cannot be set: it is
    // stopped on `lastFrame` once the time to reach it has passed (or at its
    // end, when the document is shorter).
    Timer {
        id: stopAtLastFrame

        property bool hasStopped: false

        function stopThere() {
            stopAtLastFrame.stop()
            animation.gotoAndStop(Math.min(root.lastFrame, animation.endFrame))
            hasStopped = true
        }

        interval: Math.max(0, root.lastFrame - animation.startFrame) * 1000 / Math.max(1, animation.frameRate)
        onTriggered: stopThere()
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
