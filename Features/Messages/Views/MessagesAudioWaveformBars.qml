pragma ComponentBehavior: Bound

import QtQuick

// One capsule a sample, left to right with `spacing` between them, each of the
// sample's share of the height (at least 2.5 points), centred vertically.
Item {
    id: barRow

    property var samples: []
    property color color: "white"
    property real spacing: 2
    readonly property real barWidth: {
        const n = samples.length
        const width = n > 0 ? (barRow.width - spacing * (n - 1)) / n : 1
        return width > 1 ? width : 1
    }

    Repeater {
        model: barRow.samples

        delegate: Rectangle {
            required property int index
            required property real modelData

            objectName: "messagesAudioBar"
            x: index * (barRow.barWidth + barRow.spacing)
            anchors.verticalCenter: parent.verticalCenter
            width: barRow.barWidth
            height: Math.max(2.5, Math.max(0, Math.min(1, modelData)) * barRow.height)
            radius: width / 2
            color: barRow.color
        }
    }
}
