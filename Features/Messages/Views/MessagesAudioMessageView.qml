pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Features.Messages

// An audio message's strip: play/pause, the bar waveform that fills as it
// plays (drag or tap it to seek) and the message's length. It tells its host
// whenever playback starts or stops, and stops playback when it goes.
Rectangle {
    id: strip

    property MessagesAudioPlayer player
    // Present only while the finger is on the waveform.
    property real scrubProgress: -1
    property real playbackProgress: 0

    readonly property bool isPlaying: player ? player.isPlaying : false
    readonly property bool isAvailable: player ? player.isAvailable : false
    readonly property real shownProgress: scrubProgress >= 0 ? scrubProgress : playbackProgress
    readonly property var samples: player && player.waveform.length > 0 ? player.waveform
        : Array.from({ length: 36 }, () => 0.18)

    signal playbackStateChanged(bool playing)

    // "--:--" for a length that is not finite; hours only from one hour up.
    function formattedTime(seconds) {
        if (!isFinite(seconds)) {
            return "--:--"
        }
        const whole = Math.max(0, seconds < 0 ? -Math.round(-seconds) : Math.round(seconds))
        const two = value => (value < 10 ? "0" : "") + value
        if (whole >= 3600) {
            return Math.floor(whole / 3600) + ":" + two(Math.floor(whole % 3600 / 60)) + ":" + two(whole % 60)
        }
        return Math.floor(whole / 60) + ":" + two(whole % 60)
    }

    objectName: "messagesAudioMessageView"
    implicitHeight: 30 + 14
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.1)

    onIsPlayingChanged: strip.playbackStateChanged(isPlaying)
    Component.onDestruction: {
        if (player) {
            player.stop()
        }
        strip.playbackStateChanged(false)
    }

    Timer {
        interval: 1000 / 24
        repeat: true
        running: strip.isPlaying
        triggeredOnStart: true
        onTriggered: strip.playbackProgress = strip.player ? strip.player.progress() : 0
    }

    PressableButton {
        id: playButton

        objectName: "messagesAudioPlayButton"
        anchors.left: parent.left
        anchors.leftMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        enabled: strip.isAvailable
        pressedOpacity: 0.6
        onClicked: {
            if (!strip.player.isPlaying && !strip.player.isStartingPlayback) {
                strip.player.play()
            } else {
                strip.player.pause()
            }
        }
        contentItem: SymbolImage {
            symbolName: strip.isPlaying ? "pause.fill" : "play.fill"
            pointSize: 15
            color: "white"
        }
    }
    Item {
        id: waveform

        objectName: "messagesAudioWaveform"
        anchors.left: playButton.right
        anchors.leftMargin: 9
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(110, Math.min(180, strip.width - 7 - 30 - 9 - 9 - 32 - 10))
        height: 20

        function fraction(x) {
            return width > 0 ? Math.max(0, Math.min(1, x / width)) : 0
        }

        MessagesAudioWaveformBars {
            objectName: "messagesAudioUnplayedBars"
            anchors.fill: parent
            samples: strip.samples
            color: Qt.rgba(1, 1, 1, 0.2)
        }
        // The played part: the same bars, brighter, cut off at the exact position.
        Item {
            objectName: "messagesAudioPlayedFill"
            width: Math.max(0, Math.min(1, strip.shownProgress)) * waveform.width
            height: waveform.height
            clip: true

            MessagesAudioWaveformBars {
                objectName: "messagesAudioPlayedBars"
                width: waveform.width
                height: waveform.height
                samples: strip.samples
                color: Qt.rgba(1, 1, 1, 0.88)
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: strip.isAvailable
            onPressed: mouse => strip.scrubProgress = waveform.fraction(mouse.x)
            onPositionChanged: mouse => strip.scrubProgress = waveform.fraction(mouse.x)
            onReleased: mouse => {
                strip.player.seek(waveform.fraction(mouse.x))
                strip.playbackProgress = waveform.fraction(mouse.x)
                strip.scrubProgress = -1
            }
            onCanceled: strip.scrubProgress = -1
        }
    }
    Text {
        objectName: "messagesAudioLength"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(32, implicitWidth)
        horizontalAlignment: Text.AlignRight
        text: strip.formattedTime(strip.player ? strip.player.duration : NaN)
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: 11
        font.weight: Font.Medium
        font.family: "monospace"
    }
}
