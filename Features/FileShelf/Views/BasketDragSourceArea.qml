import QtQuick

// Turns its area into a source of file drags: once the pressed pointer has
// moved 3 pt, `dragStarted` asks the owner to begin the drag. One press starts
// at most one drag.
MouseArea {
    id: area

    property point pressPoint
    property bool isSpent: false

    signal dragStarted

    acceptedButtons: Qt.LeftButton
    preventStealing: true

    onPressed: mouse => {
        area.pressPoint = Qt.point(mouse.x, mouse.y)
        area.isSpent = false
    }
    onPositionChanged: mouse => {
        if (!area.pressed || area.isSpent) {
            return
        }
        if (Math.hypot(mouse.x - area.pressPoint.x, mouse.y - area.pressPoint.y) >= 3) {
            area.isSpent = true
            area.dragStarted()
        }
    }
}
