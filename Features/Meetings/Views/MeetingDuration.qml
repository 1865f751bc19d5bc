import QtQuick
import Larkspire.Features.Meetings

// How long the call has run, ticking once a second while shown.
Text {
    id: duration

    property MeetingsViewModel model
    property real sinceMs: 0
    property real tickMs: model ? model.currentTimeMs() : 0

    objectName: "meetingDuration"
    text: model ? model.formatDuration((tickMs - sinceMs) / 1000) : ""
    textFormat: Text.PlainText
    // Its digits are all of one width, so the text does not jitter as it ticks.
    font.family: "DejaVu Sans"

    Timer {
        interval: 1000
        repeat: true
        running: duration.visible && duration.model !== null
        onTriggered: duration.tickMs = duration.model.currentTimeMs()
    }
}
