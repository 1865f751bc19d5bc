import QtQuick

// Moves the basket window with the pointer, each step from where the press
// found the pointer and the window, so errors do not add up; with a handler
// for `dragged` the window stays put and the handler gets the window's frame
// at the press and the travel since (y positive downwards).
MouseArea {
    id: area

    // Set when a handler takes the steps instead of the window moving.
    property bool handlesDrag: false
    property point pressPoint
    property rect pressFrame

    signal dragged(rect startFrame, real dx, real dy)

    acceptedButtons: Qt.LeftButton
    preventStealing: true

    onPressed: mouse => {
        const window = area.Window.window
        if (!window) {
            return
        }
        area.pressPoint = area.mapToGlobal(mouse.x, mouse.y)
        area.pressFrame = Qt.rect(window.x, window.y, window.width, window.height)
    }
    onPositionChanged: mouse => {
        const window = area.Window.window
        if (!window || !area.pressed) {
            return
        }
        const at = area.mapToGlobal(mouse.x, mouse.y)
        const dx = at.x - area.pressPoint.x
        const dy = at.y - area.pressPoint.y
        if (area.handlesDrag) {
            area.dragged(area.pressFrame, dx, dy)
        } else {
            window.x = area.pressFrame.x + dx
            window.y = area.pressFrame.y + dy
        }
    }
}
