import QtQuick
import Larkspire.Motion

// The red dot of a running recording: it swings between full and `dimmedOpacity`
// once a second each way; with reduced motion it stays fully opaque.
Rectangle {
    id: dot

    property real dimmedOpacity: 0.5
    property real level: 1.0

    radius: width / 2
    color: "red"
    opacity: level

    SequentialAnimation {
        running: !MotionPreferences.reduceMotion && dot.visible
        loops: Animation.Infinite
        onRunningChanged: {
            if (!running)
                dot.level = 1.0;
        }
        NumberAnimation { target: dot; property: "level"; from: 1.0; to: dot.dimmedOpacity; duration: 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { target: dot; property: "level"; from: dot.dimmedOpacity; to: 1.0; duration: 1000; easing.type: Easing.InOutQuad }
    }
}
