import QtQuick
import Larkspire.Motion

// 1 while `shown`, else 0, moving between them along the curve that `curve()`
// gives at the moment of the change ({duration, easing}, from AnimationCurves),
// so a changed animation setting applies to the next change. At once with
// reduced motion. Starts at its value without animating.
Item {
    id: level

    property bool shown: true
    property var curve: function () { return AnimationCurves.easeOut(0) }
    property real value: 0

    visible: false

    Component.onCompleted: value = shown ? 1 : 0
    onShownChanged: {
        run.stop()
        const target = shown ? 1 : 0
        const next = level.curve.call(null)
        if (MotionPreferences.reduceMotion || next.duration <= 0) {
            value = target
            return
        }
        run.to = target
        run.duration = next.duration
        run.easing = next.easing
        run.start()
    }

    NumberAnimation { id: run; target: level; property: "value" }
}
