import QtQuick
import Larkspire.Features.Timer

// The collapsed timer's remaining time in small orange digits, redrawn at most
// four times a second and never while paused.
Text {
    id: countdown

    property TimerDisplayModel model

    objectName: "timerCountdownText"
    text: model ? model.timeTextNow() : ""
    textFormat: Text.PlainText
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
