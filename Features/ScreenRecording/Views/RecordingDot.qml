import QtQuick
import Larkspire.Motion

// The red dot of a running recording: it swings between full and `dimmedOpacity`
// once a second each way; with reduced motion it stays fully opaque. The swing
// drives the dot's opacity itself, with no binding between to re-evaluate in
// each of its frames.
Rectangle {
    id: dot

    property real dimmedOpacity: 0.5

    radius: width / 2
    color: "red"

    SequentialAnimation {
        running: !MotionPreferences.reduceMotion && dot.visible
        loops: Animation.Infinite
        onRunningChanged: {
            if (!running)
                dot.opacity = 1.0;
        }
        NumberAnimation { target: dot; property: "opacity"; from: 1.0; to: dot.dimmedOpacity; duration: 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { target: dot; property: "opacity"; from: dot.dimmedOpacity; to: 1.0; duration: 1000; easing.type: Easing.InOutQuad }
    }
}
