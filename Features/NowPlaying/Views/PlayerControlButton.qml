import QtQuick
import Larkspire.Motion
import Larkspire.UIKit

// A round transport button: a symbol over a hidden glow. Each press first
// plays its feedback (the glow swells and fades, the symbol pops and, for
// "backward" and "forward", nudges and tilts towards the direction of travel,
// back at rest 0.12 s later), then emits `triggered`. A new symbol (play to
// pause and back) replaces the old one with a short spring.
PressedButton {
    id: button

    property string systemImage
    // "neutral", "backward", "playPause" or "forward"
    property string feedbackStyle: "neutral"

    property real pulseScale: 0.74
    property real pulseOpacity: 0
    property real iconScale: 1
    property real iconOffsetX: 0
    property real iconRotation: 0

    readonly property bool isPlayPause: feedbackStyle === "playPause"
    readonly property real direction: feedbackStyle === "backward" ? -1 : feedbackStyle === "forward" ? 1 : 0
    readonly property var glowCurve: AnimationCurves.easeOut(0.22)
    readonly property var popCurve: AnimationCurves.spring(0.18, 0.55)
    readonly property var returnCurve: AnimationCurves.spring(0.28, 0.74)
    readonly property var replaceCurve: AnimationCurves.spring(0.26, 0.76)

    signal triggered()

    // When the pops of earlier presses return to rest (ms since the epoch), earliest first.
    property var pendingReturns: []

    function startFeedback() {
        feedback.stop()
        settleBack.stop()
        pulseScale = 0.74
        pulseOpacity = isPlayPause ? 0.22 : 0.14
        iconScale = 0.96
        iconOffsetX = 0
        iconRotation = 0
        if (MotionPreferences.reduceMotion) {
            pulseOpacity = 0
            iconScale = 1
            return
        }
        feedback.start()
        // A return still pending from an earlier press arrives at its own time.
        pendingReturns = pendingReturns.concat([Date.now() + 120])
        if (!returnTimer.running) {
            returnTimer.interval = 120
            returnTimer.start()
        }
    }

    cornerRadius: Math.min(buttonWidth, buttonHeight) / 2
    hoverBackground: Qt.rgba(1, 1, 1, 0.12)
    clip: true

    onClicked: {
        startFeedback()
        triggered()
    }

    contentItem: Item {
        Rectangle {
            objectName: "glow"
            anchors.fill: parent
            radius: Math.min(width, height) / 2
            color: button.isPlayPause ? "white" : Qt.rgba(1, 1, 1, 0.9)
            opacity: button.pulseOpacity
            scale: button.pulseScale
        }
        // Play and pause replace each other with the symbol's own swap, not the press feedback.
        ReplacingSymbolImage {
            objectName: "icon"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: button.iconOffsetX
            symbolName: button.systemImage
            pointSize: button.fontSize
            semibold: true
            color: Qt.rgba(1, 1, 1, 0.9)
            curve: button.replaceCurve
            scale: button.iconScale
            rotation: button.iconRotation
        }
    }

    ParallelAnimation {
        id: feedback

        NumberAnimation {
            target: button
            property: "pulseScale"
            to: button.isPlayPause ? 1.34 : 1.24
            duration: button.glowCurve.duration
            easing: button.glowCurve.easing
        }
        NumberAnimation {
            target: button
            property: "pulseOpacity"
            to: 0
            duration: button.glowCurve.duration
            easing: button.glowCurve.easing
        }
        NumberAnimation {
            target: button
            property: "iconScale"
            to: button.isPlayPause ? 1.18 : 1.11
            duration: button.popCurve.duration
            easing: button.popCurve.easing
        }
        NumberAnimation {
            target: button
            property: "iconOffsetX"
            to: 3.5 * button.direction
            duration: button.popCurve.duration
            easing: button.popCurve.easing
        }
        NumberAnimation {
            target: button
            property: "iconRotation"
            to: 7 * button.direction
            duration: button.popCurve.duration
            easing: button.popCurve.easing
        }
    }

    Timer {
        id: returnTimer

        interval: 120
        onTriggered: {
            settleBack.restart()
            const rest = button.pendingReturns.slice(1)
            button.pendingReturns = rest
            if (rest.length > 0) {
                interval = Math.max(1, rest[0] - Date.now())
                start()
            }
        }
    }

    ParallelAnimation {
        id: settleBack

        NumberAnimation {
            target: button
            properties: "iconScale"
            to: 1
            duration: button.returnCurve.duration
            easing: button.returnCurve.easing
        }
        NumberAnimation {
            target: button
            properties: "iconOffsetX,iconRotation"
            to: 0
            duration: button.returnCurve.duration
            easing: button.returnCurve.easing
        }
    }
}
