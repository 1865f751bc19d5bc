import QtQuick
import Larkspire.Features.SystemStats

// A small area-and-line graph of a history in percent, oldest first: the area
// fades from the colour at 25 % down to nothing, the line runs from the
// colour to 70 % of it. Under two values it draws nothing.
Canvas {
    id: graph

    // What places the points.
    property SystemStatsPageModel model: null
    property list<real> history: []
    property color color: "white"
    readonly property var points: model !== null ? model.graphPoints(history, width, height) : []

    implicitHeight: 28
    renderStrategy: Canvas.Immediate
    onPointsChanged: graph.requestPaint()
    onColorChanged: graph.requestPaint()

    onPaint: {
        const context = graph.getContext("2d")
        context.reset()
        const points = graph.points
        if (points.length < 2)
            return
        const c = graph.color
        const area = context.createLinearGradient(0, 0, 0, graph.height)
        area.addColorStop(0, Qt.rgba(c.r, c.g, c.b, 0.25))
        area.addColorStop(1, Qt.rgba(c.r, c.g, c.b, 0))
        context.beginPath()
        context.moveTo(0, graph.height)
        for (let i = 0; i < points.length; ++i)
            context.lineTo(points[i].x, points[i].y)
        context.lineTo(graph.width, graph.height)
        context.closePath()
        context.fillStyle = area
        context.fill()

        const line = context.createLinearGradient(0, 0, graph.width, 0)
        line.addColorStop(0, c)
        line.addColorStop(1, Qt.rgba(c.r, c.g, c.b, 0.7))
        context.beginPath()
        context.moveTo(points[0].x, points[0].y)
        for (let j = 1; j < points.length; ++j)
            context.lineTo(points[j].x, points[j].y)
        context.strokeStyle = line
        context.lineWidth = 1.5
        context.lineCap = "round"
        context.lineJoin = "round"
        context.stroke()
    }
}
