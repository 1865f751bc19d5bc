import QtQuick
import QtTest
import Larkspire.Motion

TestCase {
    name: "AnimationCurves"

    Item {
        id: target
        property real value: 0
        NumberAnimation on value {
            id: springAnimation
            running: false
            from: 0
            to: 1
            duration: curve.duration
            easing: curve.easing
            readonly property var curve: AnimationCurves.spring(0.3, 0.55)
        }
    }

    function test_springEasingDrivesAnAnimation() {
        verify(springAnimation.duration > 500 && springAnimation.duration < 700)
        // The spring's own motion, not one of the stock curves (QEasingCurve::Custom).
        compare(springAnimation.easing.type, 47)
    }
}
