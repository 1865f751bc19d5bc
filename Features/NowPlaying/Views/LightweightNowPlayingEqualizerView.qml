pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Motion

// Six thin bars whose heights jump at random while playback runs and rest as
// dots when it stops, tinted left to right by `colors`. One timer drives them
// (a new height every 0.12 s, eased over 0.2 s); it runs only while playing in
// a shown window. With reduced motion the bars hold a still pattern.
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
        onTriggered: equalizer.ticked()
    }

    // Each tick gives every bar a new random height; a settle rests them.
    signal ticked()
    signal settled()

    function settle() {
        if (motionState !== "animating") {
            settled()
        }
    }

    onMotionStateChanged: settle()
    onRestingScaleChanged: settle()

    component EqualizerBar: Rectangle {
        id: bar

        required property int index
        property real scaleY: equalizer.restingScale

        function jumpTo(target) {
            motion.stop()
            motion.from = scaleY
            motion.to = target
            motion.start()
        }
        function rest(target) {
            motion.stop()
            scaleY = target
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
                bar.jumpTo(equalizer.lowestScale + Math.random() * (1 - equalizer.lowestScale))
            }
            function onSettled() {
                bar.rest(equalizer.targetScale(bar.index))
            }
        }

        NumberAnimation {
            id: motion

            target: bar
            property: "scaleY"
            duration: 200
            easing.type: Easing.InOutQuad
        }
    }

    Repeater {
        id: bars

        model: 6
        delegate: EqualizerBar { }
    }
}
