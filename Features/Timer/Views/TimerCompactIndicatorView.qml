import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Timer

// The collapsed timer's ring: a faint disc and track, the elapsed arc growing
// anticlockwise from 12 o'clock in orange, a dark centre and a short hand at
// the arc's end. Redrawn at most 240 times over the timer's length (between
// 24 times and once a second), never while paused. 20 points square, 16 in
// the pill.
Item {
    id: indicator

    property TimerDisplayModel model
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isPaused: model ? model.isPaused : false
    // The ring's fill, 0...1, as of the last redraw.
    property real progress: model ? model.ringProgressNow() : 0
    // Seconds between redraws: the length / 240 within 1/24...1 (1/24 without a Clock timer).
    readonly property real redrawInterval: {
        if (!model || !model.hasTimer)
            return 1 / 24
        return Math.min(Math.max(model.totalSeconds / 240, 1 / 24), 1)
    }

    objectName: "timerCompactIndicator"
    implicitWidth: isDynamicIsland ? 16 : 20
    implicitHeight: implicitWidth

    function redraw() {
        progress = model ? model.ringProgressNow() : 0
    }

    onProgressChanged: ring.requestPaint()
    onWidthChanged: ring.requestPaint()

    Connections {
        target: indicator.model
        function onDisplayChanged() { indicator.redraw() }
    }

    Timer {
        interval: Math.round(indicator.redrawInterval * 1000)
        repeat: true
        running: indicator.model !== null && !indicator.isPaused && indicator.visible
        onTriggered: indicator.redraw()
    }

    Canvas {
        id: ring
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            const side = Math.min(width, height)
            const centre = side / 2
            const lineWidth = 2.5
            const radius = centre - lineWidth / 2
            ctx.reset()
            ctx.beginPath()
            ctx.arc(centre, centre, centre, 0, 2 * Math.PI)
            ctx.fillStyle = Qt.rgba(1, 1, 1, 0.04)
            ctx.fill()
            ctx.beginPath()
            ctx.arc(centre, centre, radius, 0, 2 * Math.PI)
            ctx.lineWidth = lineWidth
            ctx.lineCap = "butt"
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.16)
            ctx.stroke()
            const gradient = ctx.createLinearGradient(0, 0, 0, side)
            gradient.addColorStop(0, "#FFB340")
            gradient.addColorStop(1, "#FF9500")
            const p = indicator.progress
            if (p > 0) {
                ctx.beginPath()
                // From 12 o'clock, anticlockwise.
                ctx.arc(centre, centre, radius, -Math.PI / 2, -Math.PI / 2 - 2 * Math.PI * p, true)
                ctx.lineCap = "round"
                ctx.strokeStyle = gradient
                ctx.stroke()
            }
            ctx.beginPath()
            ctx.arc(centre, centre, centre - 4.5, 0, 2 * Math.PI)
            ctx.fillStyle = Qt.rgba(0, 0, 0, 0.34)
            ctx.fill()
            // The hand, pointing at the arc's end (straight up at 0).
            ctx.save()
            ctx.translate(centre, centre)
            ctx.rotate((-360 * p - 90) * Math.PI / 180)
            ctx.fillStyle = gradient
            ctx.beginPath()
            ctx.roundedRect(3.5 - 3, -1.25, 6, 2.5, 1, 1)
            ctx.fill()
            ctx.restore()
        }
    }
}
