import QtQuick
import QtTest
import Larkspire.Features.ScreenRecording
import LarkspireTest

// The recording's dot swings between full opacity and its dimmed one, a second
// each way, while it is shown; hidden or under reduced motion it rests fully opaque.
TestCase {
    id: testCase
    name: "RecordingDot"
    when: windowShown
    visible: true
    width: 100
    height: 100

    Component {
        id: dotComponent
        RecordingDot {
            width: 12
            height: 12
            dimmedOpacity: 0.5
        }
    }

    function cleanup() {
        TestMotion.setReduceMotion(false)
    }

    // The lowest and highest opacity the dot shows over `milliseconds`.
    function swingOver(dot, milliseconds) {
        let lowest = dot.opacity
        let highest = dot.opacity
        const started = Date.now()
        while (Date.now() - started < milliseconds) {
            wait(20)
            lowest = Math.min(lowest, dot.opacity)
            highest = Math.max(highest, dot.opacity)
        }
        return {lowest: lowest, highest: highest}
    }

    function test_theDotSwingsBetweenFullAndDimmedOpacityWhileShown() {
        const dot = createTemporaryObject(dotComponent, testCase)
        const swing = swingOver(dot, 2300)
        verify(swing.lowest < 0.56 && swing.lowest >= 0.5, "dims to half: " + swing.lowest)
        verify(swing.highest > 0.94, "comes back to full: " + swing.highest)

        // Hidden, it stops, and shows again fully opaque.
        dot.visible = false
        compare(dot.opacity, 1)
        wait(100)
        compare(dot.opacity, 1)
        dot.visible = true
        tryVerify(() => dot.opacity < 0.95, 1000)
    }

    function test_underReducedMotionTheDotStaysFullyOpaque() {
        TestMotion.setReduceMotion(true)
        const dot = createTemporaryObject(dotComponent, testCase)
        const swing = swingOver(dot, 600)
        compare(swing.lowest, 1)
    }
}
