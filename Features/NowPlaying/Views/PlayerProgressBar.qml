import QtQuick
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The position bar: the elapsed time, a capsule track with its fill, and the
// duration (or "LIVE", or "--:--" with nothing playing). Dragging along the
// track reports the fraction under the pointer (0...1) on every change and at
// the end; the track thickens while a drag is under way. The bar holds no
// position of its own: `progress` is what it shows.
Item {
    id: bar

    property real progress: 0
    property real displayedElapsedTime: 0
    property real duration: 0
    property bool isInteractive: false
    property bool hasSource: false
    // The fill's gradient; empty: a plain white fill.
    property list<color> tintColors: []
    property bool tintRunsDown: false
    property color primaryColor: Qt.rgba(1, 1, 1, 0.4)
    property color secondaryColor: Qt.rgba(1, 1, 1, 0.4)

    property bool isScrubbing: false

    readonly property real clampedProgress: Math.max(0, Math.min(1, isNaN(progress) ? 0 : progress))
    readonly property real trackHeight: isScrubbing ? 11 : 7
    readonly property var scrubCurve: AnimationCurves.spring(0.3, 0.6)
    readonly property string accessibilityValueDescription: !hasSource ? SettingsText.text("No playback", SettingsText.localeName)
        : duration > 0 ? PlayerTimes.padded(displayedElapsedTime) + " of " + PlayerTimes.padded(duration)
        : PlayerTimes.padded(displayedElapsedTime) + " elapsed, live stream"

    signal scrubChanged(real fraction)
    signal scrubEnded(real fraction)

    function fractionAt(x) {
        return track.width <= 0 ? 0 : Math.max(0, Math.min(1, x / track.width))
    }
    function adjust(seconds) {
        if (!isInteractive || duration <= 0) {
            return
        }
        const time = Math.max(0, Math.min(duration, displayedElapsedTime + seconds))
        scrubEnded(time / duration)
    }

    implicitHeight: 18

    RowLayout {
        anchors.fill: parent
        spacing: 10

        Text {
            objectName: "elapsedLabel"
            text: PlayerTimes.padded(bar.displayedElapsedTime)
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: bar.isScrubbing ? Qt.rgba(1, 1, 1, 0.8) : bar.primaryColor
            Behavior on color { ColorAnimation { duration: bar.scrubCurve.duration; easing: bar.scrubCurve.easing } }
        }

        Item {
            id: track

            objectName: "progressTrack"
            Layout.fillWidth: true
            Layout.preferredHeight: 18

            Accessible.role: Accessible.Slider
            Accessible.name: SettingsText.text("Playback position", SettingsText.localeName)
            Accessible.description: bar.accessibilityValueDescription
            Accessible.onIncreaseAction: bar.adjust(5)
            Accessible.onDecreaseAction: bar.adjust(-5)

            Rectangle {
                objectName: "trackCapsule"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: bar.trackHeight
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.15)
                Behavior on height {
                    enabled: !MotionPreferences.reduceMotion
                    NumberAnimation { duration: bar.scrubCurve.duration; easing: bar.scrubCurve.easing }
                }

                // The fill: a capsule as long as the track, cut at the position,
                // so its leading end is round and its trailing end straight.
                Item {
                    objectName: "progressFill"
                    width: bar.clampedProgress * track.width
                    height: parent.height
                    clip: true

                    Rectangle {
                        width: track.width
                        height: parent.height
                        radius: height / 2
                        visible: bar.tintColors.length === 0
                        color: Qt.rgba(1, 1, 1, bar.isScrubbing ? 0.8 : 0.5)
                    }
                    // The gradient spans the fill (its round end reaches past the cut).
                    Rectangle {
                        width: parent.width + height / 2
                        height: parent.height
                        radius: height / 2
                        visible: bar.tintColors.length > 0
                        gradient: tint
                    }
                }
            }

            Gradient {
                id: tint

                orientation: bar.tintRunsDown ? Gradient.Vertical : Gradient.Horizontal
                GradientStop { position: 0; color: bar.tintColors.length > 0 ? bar.tintColors[0] : "white" }
                GradientStop {
                    position: 1
                    color: bar.tintColors.length > 0 ? bar.tintColors[bar.tintColors.length - 1] : "white"
                }
            }

            MouseArea {
                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => {
                    if (bar.isInteractive) {
                        bar.isScrubbing = true
                        bar.scrubChanged(bar.fractionAt(mouse.x))
                    }
                }
                onPositionChanged: mouse => {
                    if (bar.isInteractive) {
                        bar.isScrubbing = true
                        bar.scrubChanged(bar.fractionAt(mouse.x))
                    }
                }
                onReleased: mouse => {
                    if (bar.isInteractive) {
                        bar.isScrubbing = false
                        bar.scrubEnded(bar.fractionAt(mouse.x))
                    }
                }
            }
        }

        Text {
            objectName: "durationLabel"
            text: bar.duration > 0 ? PlayerTimes.padded(bar.duration) : bar.hasSource ? "LIVE" : "--:--"
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: bar.isScrubbing ? "white" : bar.secondaryColor
            Behavior on color { ColorAnimation { duration: bar.scrubCurve.duration; easing: bar.scrubCurve.easing } }
        }
    }
}
