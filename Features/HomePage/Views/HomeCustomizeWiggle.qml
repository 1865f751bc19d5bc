import QtQuick

// A customise tile's wiggle: while active, the content turns about its centre
// by sin(index × 1.7 + t × 13) × 1.8 degrees, t being `clock`, the grid's one
// timeline in seconds since 1 January 2001. The angle depends only on the clock
// and the place, so a tile that starts again joins the common swing.
Item {
    id: wiggle

    property int index: 0
    property bool isActive: false
    property real clock: 0

    rotation: isActive ? Math.sin(index * 1.7 + clock * 13) * 1.8 : 0
    transformOrigin: Item.Center
}
