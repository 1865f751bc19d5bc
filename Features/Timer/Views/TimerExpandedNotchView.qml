import QtQuick
import QtQuick.Controls.Basic as Controls
import Larkspire.UIKit
import Larkspire.Features.Timer

// A running timer opened: pause/resume and stop at the left, "Timer" and the
// live countdown at the right (36 points below an hour, 26 from an hour on),
// and under them, after a command the Clock app did not take, the notice
// "Couldn't control the Clock timer" with "Open Clock".
Item {
    id: view

    property TimerDisplayModel model
    property bool isClockTimer: false
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property bool isPaused: model ? model.isPaused : false
    property bool isControlActionRunning: false
    property bool didControlActionFail: false
    property real remaining: model ? model.remainingSecondsNow() : 0

    objectName: "timerExpandedNotchView"

    // "01:05" below an hour, "1:02:05" from an hour on, to the nearest second.
    function formattedDuration(seconds) {
        const t = seconds < 0 ? -Math.round(-seconds) : Math.round(seconds)
        const c = Math.max(t, 0)
        const two = value => (value < 10 ? "0" : "") + value
        if (t >= 3600)
            return Math.floor(c / 3600) + ":" + two(Math.floor((c % 3600) / 60)) + ":" + two(c % 60)
        return two(Math.floor((c % 3600) / 60)) + ":" + two(c % 60)
    }

    function runControl(command) {
        if (isControlActionRunning || !model)
            return
        isControlActionRunning = true
        command()
    }

    function redraw() {
        remaining = model ? model.remainingSecondsNow() : 0
    }

    Connections {
        target: view.model
        function onDisplayChanged() { view.redraw() }
        function onControlFinished(succeeded) {
            view.didControlActionFail = !succeeded
            view.isControlActionRunning = false
        }
    }

    Timer {
        interval: 250
        repeat: true
        running: view.model !== null && !view.isPaused && view.visible
        onTriggered: view.redraw()
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.isDynamicIsland ? 14 : 32
        anchors.rightMargin: view.isDynamicIsland ? 18 : 38
        anchors.bottomMargin: view.isDynamicIsland ? 14 : 12

        Item {
            width: parent.width
            height: Math.max(controls.height, countdownRow.height)

            Row {
                id: controls
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                TimerSymbolButton {
                    objectName: "timerPauseResumeButton"
                    symbolName: view.isPaused ? "play.fill" : "pause.fill"
                    symbolColor: "#FF9500"
                    semibold: false
                    backgroundColor: Qt.rgba(1, 0.584, 0, 0.3)
                    enabled: !view.isControlActionRunning
                    Accessible.name: view.isPaused ? "Resume" : "Pause"
                    onClicked: view.runControl(() => view.model.togglePauseResume())
                }
                TimerSymbolButton {
                    objectName: "timerStopButton"
                    symbolName: "xmark"
                    symbolColor: Qt.rgba(1, 1, 1, 0.9)
                    backgroundColor: Qt.rgba(0.557, 0.557, 0.576, 0.3)
                    enabled: !view.isControlActionRunning
                    Accessible.name: "Stop"
                    onClicked: view.runControl(() => view.model.stopTimer())
                }
            }

            Row {
                id: countdownRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 8
                    text: "Timer"
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 0.584, 0, 0.8)
                    font.pixelSize: 14
                }
                RollingDigitsText {
                    objectName: "timerExpandedCountdown"
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.formattedDuration(view.remaining)
                    color: "#FF9500"
                    font.pixelSize: Math.round(view.remaining) < 3600 ? 36 : 26
                    font.weight: Font.DemiBold
                }
            }
        }

        Row {
            objectName: "timerControlFailureNotice"
            visible: view.didControlActionFail
            topPadding: 2
            spacing: 6

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbolName: "exclamationmark.triangle.fill"
                pointSize: 10
                color: "#FF9500"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Couldn't control the Clock timer")
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.85)
                font.pixelSize: 10
            }
            Controls.Button {
                objectName: "timerOpenClockButton"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Open Clock")
                font.pixelSize: 9
                padding: 2
                onClicked: if (view.model) view.model.openClock()
            }
        }
    }
}
