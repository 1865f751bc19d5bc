pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Larkspire.UIKit
import Larkspire.Motion
import Larkspire.Features.Timer

// The local timer's home page: a ruler of minute ticks (0 to 120) slides
// under a fixed pointer to choose the minutes, a tap moves it by the ticks
// between the pointer and the tap; the big digits show the chosen time, or
// the remaining time once the timer runs; one button starts, stops or
// resumes it. The value stays within 1...120 through the ruler.
Item {
    id: view

    property LocalTimerViewModel model: null
    // The notch is drawn as the pill.
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    readonly property real tickSpacing: 9
    readonly property int maxMinutes: 120
    readonly property color orange: "#FF9500"
    readonly property string timerState: model !== null ? model.state : "stopped"

    readonly property var dragSpring: AnimationCurves.spring(0.32, 0.82)
    readonly property var tapSpring: AnimationCurves.spring(0.28, 0.82)
    // The spring of the last gesture, which brings the ruler to rest.
    property var restCurve: tapSpring

    property int selectedMinutes: 15
    property int dragStartMinutes: 15
    property real dragOffset: 0

    function clamped(minutes) {
        return Math.min(Math.max(minutes, 1), maxMinutes)
    }
    // Rounds halves away from zero.
    function rounded(value) {
        return Math.sign(value) * Math.round(Math.abs(value))
    }
    function initialMinutes(totalTime) {
        return totalTime > 0 ? Math.max(Math.trunc(totalTime / 60), 1) : 15
    }
    function minutesAfterDrag(translation) {
        return clamped(rounded(dragStartMinutes - translation / tickSpacing))
    }
    function settle(minutes) {
        selectedMinutes = minutes
        dragStartMinutes = minutes
        dragOffset = 0
    }
    function pad(number) {
        return number < 10 ? "0" + number : String(number)
    }
    function displayTimeString() {
        if (timerState !== "stopped" && model !== null)
            return model.formatTime(model.remainingTime)
        const m = selectedMinutes
        return m < 60 ? m + ":00" : Math.floor(m / 60) + ":" + pad(m % 60) + ":00"
    }
    function act() {
        if (model === null)
            return
        if (timerState === "running")
            model.stop()
        else if (timerState === "paused")
            model.resume()
        else if (selectedMinutes >= 1)
            model.start(Math.floor(selectedMinutes / 60), selectedMinutes % 60, 0)
    }

    objectName: "localTimerSetupView"
    Component.onCompleted: if (model !== null) settle(initialMinutes(model.totalTime))
    onModelChanged: if (model !== null) settle(initialMinutes(model.totalTime))

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.bottomMargin: view.isDynamicIsland ? 8 : 5
        spacing: 0

        Item { Layout.fillHeight: true }

        Item {
            id: rulerSection
            Layout.fillWidth: true
            Layout.preferredHeight: 60

            // The 50-point band at the section's bottom takes the gestures; the
            // strip and the pointer below it sit centred on the band, past its edges.
            MouseArea {
                id: ruler
                objectName: "localTimerRuler"
                readonly property real pointerX: width * 0.5
                property real pressX: 0
                property bool isDragging: false
                property real lastX: 0
                property real lastTime: 0
                property real velocity: 0

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 50
                preventStealing: true

                onPressed: mouse => {
                    pressX = mouse.x
                    lastX = mouse.x
                    lastTime = Date.now()
                    velocity = 0
                    isDragging = false
                }
                onPositionChanged: mouse => {
                    const translation = mouse.x - pressX
                    if (!isDragging && Math.abs(translation) < 1)
                        return
                    isDragging = true
                    const now = Date.now()
                    if (now > lastTime)
                        velocity = (mouse.x - lastX) / ((now - lastTime) / 1000)
                    lastX = mouse.x
                    lastTime = now
                    view.dragOffset = translation
                    const candidate = view.minutesAfterDrag(translation)
                    if (candidate !== view.selectedMinutes)
                        view.selectedMinutes = candidate
                }
                onReleased: mouse => {
                    if (!isDragging) {
                        const steps = view.rounded((mouse.x - pointerX) / view.tickSpacing)
                        view.restCurve = view.tapSpring
                        view.settle(view.clamped(view.selectedMinutes + steps))
                        return
                    }
                    isDragging = false
                    // A pause before the release leaves no throw.
                    const moving = Date.now() - lastTime < 50 ? velocity : 0
                    // The predicted remaining travel of a quarter second, 0.16 of it.
                    const throwDistance = moving * 0.25 * 4 * 0.04
                    view.restCurve = view.dragSpring
                    view.settle(view.minutesAfterDrag(mouse.x - pressX + throwDistance))
                }

                Column {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    // The ticks fade out at both ends.
                    ScrollFadeMask {
                        id: strip
                        objectName: "localTimerStrip"
                        width: parent.width
                        height: 60
                        cornerRadius: 0
                        horizontalFade: 0.2
                        verticalFade: 0
                        clip: true

                        Row {
                            objectName: "localTimerTicks"
                            x: ruler.pointerX - (view.dragStartMinutes + 0.5) * view.tickSpacing + view.dragOffset
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 0

                            // Springs to rest after a gesture; follows the pointer during a drag.
                            Behavior on x {
                                enabled: !ruler.isDragging
                                NumberAnimation { duration: view.restCurve.duration; easing: view.restCurve.easing }
                            }

                            Repeater {
                                model: view.maxMinutes + 1
                                delegate: Item {
                                    id: tick
                                    required property int index
                                    readonly property bool lit: view.selectedMinutes >= index
                                    // 1 when lit; a gesture's rest brings the change in with its spring, a drag at once.
                                    property real litShare: lit ? 1 : 0
                                    Behavior on litShare {
                                        enabled: !ruler.isDragging
                                        NumberAnimation { duration: view.restCurve.duration; easing: view.restCurve.easing }
                                    }
                                    width: view.tickSpacing
                                    height: 50

                                    // The label over the bar, centred on the tick.
                                    Column {
                                        anchors.centerIn: parent
                                        spacing: 4

                                        Item {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            width: label.implicitWidth
                                            height: 16

                                            Text {
                                                id: label
                                                objectName: "localTimerTickLabel"
                                                anchors.centerIn: parent
                                                visible: tick.index % 5 === 0
                                                text: tick.index
                                                font.pixelSize: 13
                                                font.weight: Font.DemiBold
                                                color: view.orange
                                                opacity: 0.45 + 0.55 * tick.litShare
                                            }
                                        }
                                        Rectangle {
                                            objectName: "localTimerTickBar"
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            width: 3
                                            height: 35
                                            radius: 2
                                            color: view.orange
                                            opacity: 0.35 + 0.65 * tick.litShare
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // The pointer, a filled triangle as large as the 11-point symbol
                    // (the symbol font's triangle fills under half of its box).
                    Shape {
                        id: pointer
                        objectName: "localTimerPointer"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 11
                        height: 11

                        ShapePath {
                            strokeWidth: 0
                            strokeColor: "transparent"
                            fillColor: view.orange
                            startX: 5.5; startY: 0.75
                            PathLine { x: 11; y: 10.25 }
                            PathLine { x: 0; y: 10.25 }
                            PathLine { x: 5.5; y: 0.75 }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.rightMargin: 4

            PrimaryButton {
                objectName: "localTimerActionButton"
                readonly property bool isStopped: view.timerState === "stopped"
                maximumWidth: isStopped ? 120 : 100
                maximumHeight: 40
                implicitWidth: maximumWidth
                font.pixelSize: 15
                text: SettingsText.text(isStopped ? "Start Timer" : view.timerState === "running" ? "Stop" : "Resume",
                                        SettingsText.localeName)
                backgroundColor: isStopped ? Qt.rgba(1, 0.584, 0, 0.15)
                                           : view.timerState === "running" ? Qt.rgba(1, 0.231, 0.188, 0.2)
                                                                      : Qt.rgba(0.204, 0.78, 0.349, 0.2)
                foregroundColor: isStopped ? view.orange : view.timerState === "running" ? "#FF3B30" : "#34C759"
                onClicked: view.act()
            }
            // Takes the rest of the row, and shrinks within it when short of room.
            Text {
                objectName: "localTimerTime"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                horizontalAlignment: Text.AlignRight
                text: view.displayTimeString()
                textFormat: Text.PlainText
                font: EqualWidthDigits.of(Qt.font({ pixelSize: 34, weight: Font.Light }))
                color: view.orange
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 27
            }
        }
    }
}
