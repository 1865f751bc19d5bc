import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.Timer

// The collapsed timer's remaining time in small orange digits, redrawn at most
// four times a second and never while paused; a changed digit rolls in.
RollingDigitsText {
    id: countdown

    property TimerDisplayModel model

    objectName: "timerCountdownText"
    text: model ? model.timeTextNow() : ""
    rollCurve: AnimationCurves.spring(0.28, 0.73)
    color: "#FF9500"
    font.pixelSize: 14

    function redraw() {
        text = model ? model.timeTextNow() : ""
    }

    Connections {
        target: countdown.model
        function onDisplayChanged() { countdown.redraw() }
    }

    Timer {
        interval: 250
        repeat: true
        running: countdown.model !== null && !countdown.model.isPaused && countdown.visible
        onTriggered: countdown.redraw()
    }
}
