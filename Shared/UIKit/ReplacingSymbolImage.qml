import QtQuick
import Larkspire.Motion

// A symbol that, when its name changes, replaces the old glyph with the new
// one: the old one shrinks and fades out while the new one grows and fades in
// from the middle. The first name shows at once; under reduced motion the
// swap is immediate too.
Item {
    id: root

    property string symbolName
    property real pointSize: 13
    property bool semibold: false
    property color color: "white"
    // The swap's curve; the player's buttons pass their spring.
    property var curve: AnimationCurves.easeInOut(0.25)

    readonly property real hiddenScale: 0.5

    implicitWidth: Math.max(incoming.implicitWidth, outgoing.implicitWidth)
    implicitHeight: Math.max(incoming.implicitHeight, outgoing.implicitHeight)

    onSymbolNameChanged: {
        if (incoming.symbolName.length === 0 || MotionPreferences.reduceMotion || !root.visible) {
            swap.stop()
            incoming.symbolName = symbolName
            incoming.scale = 1
            incoming.opacity = 1
            outgoing.opacity = 0
            return
        }
        swap.stop()
        outgoing.symbolName = incoming.symbolName
        outgoing.scale = incoming.scale
        outgoing.opacity = incoming.opacity
        incoming.symbolName = symbolName
        incoming.scale = hiddenScale
        incoming.opacity = 0
        swap.start()
    }
    Component.onCompleted: incoming.symbolName = symbolName

    SymbolImage {
        id: outgoing
        objectName: "outgoingSymbol"
        anchors.centerIn: parent
        pointSize: root.pointSize
        semibold: root.semibold
        color: root.color
        opacity: 0
        visible: opacity > 0
    }
    SymbolImage {
        id: incoming
        objectName: "incomingSymbol"
        anchors.centerIn: parent
        pointSize: root.pointSize
        semibold: root.semibold
        color: root.color
    }

    ParallelAnimation {
        id: swap
        NumberAnimation { target: outgoing; property: "scale"; to: root.hiddenScale; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: outgoing; property: "opacity"; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: incoming; property: "scale"; to: 1; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: incoming; property: "opacity"; to: 1; duration: root.curve.duration; easing: root.curve.easing }
    }
}
