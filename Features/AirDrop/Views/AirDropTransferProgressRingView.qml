import QtQuick

// A share under way: a track, an arc of 35 % turning clockwise once a second,
// and a stop square in the centre. It shows no fraction.
Item {
    id: ring
    objectName: "airDropTransferProgressRing"

    property real size: 20
    property real lineWidth: 2.5
    property color ringColor: "#0A84FF"
    property real stopSquareSize: 7

    width: size
    height: size

    Canvas {
        id: track
        anchors.fill: parent
        onPaint: {
            const context = getContext("2d")
            context.reset()
            const radius = (ring.size - ring.lineWidth) / 2
            context.lineWidth = ring.lineWidth
            context.strokeStyle = Qt.rgba(1, 1, 1, 0.18)
            context.beginPath()
            context.arc(ring.size / 2, ring.size / 2, radius, 0, 2 * Math.PI)
            context.stroke()
        }
    }
    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const context = getContext("2d")
            context.reset()
            const radius = (ring.size - ring.lineWidth) / 2
            context.lineWidth = ring.lineWidth
            context.lineCap = "round"
            context.strokeStyle = ring.ringColor
            context.beginPath()
            context.arc(ring.size / 2, ring.size / 2, radius, -Math.PI / 2, -Math.PI / 2 + 0.35 * 2 * Math.PI)
            context.stroke()
        }
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: ring.stopSquareSize
        height: ring.stopSquareSize
        radius: 2
        color: ring.ringColor
    }
}
