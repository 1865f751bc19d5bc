import QtQuick

// A customise tile's wiggle: while active, the content turns about its centre
// by sin(index × 1.7 + t × 13) × 1.8 degrees, t the clock's seconds since
// 1 January 2001, redrawn at most 30 times a second. The angle depends only on
// the clock and the place, so a tile that starts again joins the common swing.
Item {
    id: wiggle

    property int index: 0
    property bool isActive: false
    // Since 1 January 2001 00:00 UTC, in seconds.
    readonly property real referenceOffset: 978307200

    function angleAt(seconds) {
        return Math.sin(index * 1.7 + seconds * 13) * 1.8
    }

    rotation: 0
    transformOrigin: Item.Center

    onIsActiveChanged: if (!isActive) rotation = 0

    Timer {
        objectName: "wiggleTimeline"
        interval: 1000 / 30
        repeat: true
        running: wiggle.isActive
        triggeredOnStart: true
        onTriggered: wiggle.rotation = wiggle.angleAt(Date.now() / 1000 - wiggle.referenceOffset)
    }
}
