pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Motion

// Six thin bars whose heights jump at random while playback runs and rest as
// dots when it stops, tinted left to right by `colors`. One timer gives them a
// new height every 0.12 s, eased over 0.2 s; the easing steps at 24 frames a
// second, all six bars in one frame, so the window draws no more often than
// that. Both run only while playing in a shown window. With reduced motion the
// bars hold a still pattern.
Item {
    id: equalizer

    property bool isPlaying: false
    property list<color> colors: []
    property real barHeight: 16
    property real barWidth: 2
    // Below 0: 0.65 of the bar width.
    property real cornerRadius: -1

    readonly property real effectiveBarWidth: Math.max(barWidth, 1)
    readonly property real effectiveBarHeight: Math.max(barHeight, effectiveBarWidth)
    readonly property real restingScale: Math.min(Math.max(effectiveBarHeight <= 1 ? effectiveBarWidth
                                                                                   : effectiveBarWidth / effectiveBarHeight, 0.001), 1)
    readonly property real lowestScale: Math.max(restingScale, 0.32)
    readonly property real groupWidth: 6 * effectiveBarWidth + 10
    readonly property bool isShown: visible && Window.window !== null && Window.window.visible
                                    && Window.window.visibility !== Window.Minimized
    // "resting", "animating" or "still"
    readonly property string motionState: !isPlaying || !isShown ? "resting" : MotionPreferences.reduceMotion ? "still" : "animating"
    readonly property var stillPattern: [0.55, 0.85, 0.65, 1.0, 0.7, 0.5]

    implicitWidth: groupWidth
    implicitHeight: effectiveBarHeight

    // The gradient's colour at `fraction` (0 at the left, 1 at the right).
    function colorAt(fraction) {
        if (colors.length === 0) {
            return Qt.color("white")
        }
        if (colors.length === 1) {
            return colors[0]
        }
        const position = Math.max(0, Math.min(1, fraction)) * (colors.length - 1)
        const index = Math.min(Math.floor(position), colors.length - 2)
        const t = position - index
        const a = colors[index]
        const b = colors[index + 1]
        return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t)
    }

    function targetScale(index) {
        if (motionState === "still") {
            return Math.max(lowestScale, stillPattern[index % 6])
        }
        return restingScale
    }

    Timer {
        objectName: "equalizerTimer"
        interval: 120
        repeat: true
        triggeredOnStart: true
        running: equalizer.motionState === "animating"
        onTriggered: {
            equalizer.jumpStartedAt = Date.now()
            equalizer.hasPendingJump = true
        }
    }

    // How far the bars are through their jump, eased: 0 where a jump starts, 1 once it has landed.
    property real jumpProgress: 1
    property real jumpStartedAt: 0
    // A tick came: the next frame starts the new jump, so that a tick draws no frame of its own.
    property bool hasPendingJump: false
    readonly property int jumpDuration: 200
    // The jump's frames: 24 a second.
    Timer {
        objectName: "equalizerFrameTimer"
        interval: 42
        repeat: true
        triggeredOnStart: true
        running: equalizer.motionState === "animating" && (equalizer.hasPendingJump || equalizer.jumpProgress < 1)
        onTriggered: equalizer.step()
    }
    // One frame of the bars: all six change together.
    function step() {
        if (hasPendingJump) {
            hasPendingJump = false
            ticked()
        }
        const t = Math.min(1, (Date.now() - jumpStartedAt) / jumpDuration)
        // In and out, quadratically.
        jumpProgress = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)
    }

    // Each jump gives every bar a new random height, taken from where it is; a settle rests them.
    signal ticked()
    signal settled()

    function settle() {
        if (motionState !== "animating") {
            hasPendingJump = false
            jumpProgress = 1
            settled()
        }
    }

    onMotionStateChanged: settle()
    onRestingScaleChanged: settle()

    component EqualizerBar: Rectangle {
        id: bar

        required property int index
        // The jump's ends; between them the bar follows the equaliser's jumpProgress.
        property real jumpFrom: equalizer.restingScale
        property real jumpTo: equalizer.restingScale
        readonly property real scaleY: jumpFrom + (jumpTo - jumpFrom) * equalizer.jumpProgress

        function rest(target) {
            jumpFrom = target
            jumpTo = target
        }

        x: Math.max(0, (equalizer.width - equalizer.groupWidth) / 2) + index * (equalizer.effectiveBarWidth + 2)
        y: (equalizer.height - height) / 2
        width: equalizer.effectiveBarWidth
        height: equalizer.effectiveBarHeight
        radius: equalizer.cornerRadius >= 0 ? equalizer.cornerRadius : 0.65 * equalizer.effectiveBarWidth
        color: equalizer.colorAt((index * (equalizer.effectiveBarWidth + 2) + equalizer.effectiveBarWidth / 2)
                                 / equalizer.groupWidth)
        transform: Scale {
            origin.y: bar.height / 2
            yScale: bar.scaleY
        }

        Component.onCompleted: {
            if (equalizer.motionState !== "animating") {
                rest(equalizer.targetScale(index))
            }
        }

        Connections {
            target: equalizer
            function onTicked() {
                const from = bar.scaleY
                bar.jumpTo = equalizer.lowestScale + Math.random() * (1 - equalizer.lowestScale)
                bar.jumpFrom = from
            }
            function onSettled() {
                bar.rest(equalizer.targetScale(bar.index))
            }
        }
    }

    Repeater {
        id: bars

        model: 6
        delegate: EqualizerBar { }
    }
}
