import QtQuick
import Larkspire.Motion

// A Wi-Fi glyph of a dot and three arcs whose parts light as the level
// rises. Put on screen, it sweeps through 0.18, 0.44, 0.72 and 1, drops to 0
// and steps up to the level it had when it started, 0.42 s a step; taken off
// screen, it stops.
Item {
    id: icon

    // The second pass's steps up to the network's level, taken when the animation starts.
    property var secondPass: [1]
    property real signalLevel: 0
    property var queue: []

    readonly property var sweep: [0.18, 0.44, 0.72, 1.0]

    function start() {
        signalLevel = 0
        queue = sweep.concat([0]).concat(secondPass)
        advance()
        stepTimer.restart()
    }
    function advance() {
        if (queue.length === 0) {
            stepTimer.stop()
            return
        }
        signalLevel = queue[0]
        queue = queue.slice(1)
    }

    readonly property var levelSpring: AnimationCurves.spring(0.22, 0.77)

    Behavior on signalLevel {
        NumberAnimation { duration: icon.levelSpring.duration; easing: icon.levelSpring.easing }
    }
    onSignalLevelChanged: glyph.requestPaint()
    Component.onCompleted: start()
    Component.onDestruction: stepTimer.stop()

    Timer {
        id: stepTimer
        interval: 420
        repeat: true
        onTriggered: {
            // The drop between the passes shows without a pause of its own.
            if (icon.queue.length > 0 && icon.queue[0] === 0) {
                icon.advance()
            }
            icon.advance()
        }
    }

    Canvas {
        id: glyph
        anchors.fill: parent
        onPaint: {
            const context = getContext("2d")
            context.reset()
            const centreX = width / 2
            const bottom = height - 1.5
            // The dot, then the three arcs, each lit from its share of the level.
            const thresholds = [0.01, 0.3, 0.6, 0.9]
            for (let part = 0; part < 4; ++part) {
                const lit = icon.signalLevel >= thresholds[part]
                context.strokeStyle = lit ? "white" : Qt.rgba(1, 1, 1, 0.25)
                context.fillStyle = context.strokeStyle
                if (part === 0) {
                    context.beginPath()
                    context.arc(centreX, bottom, 1.8, 0, 2 * Math.PI)
                    context.fill()
                    continue
                }
                context.lineWidth = 2.2
                context.lineCap = "round"
                context.beginPath()
                context.arc(centreX, bottom, part * 5, -Math.PI * 0.75, -Math.PI * 0.25)
                context.stroke()
            }
        }
    }
}
