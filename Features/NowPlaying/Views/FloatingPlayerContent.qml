pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.NowPlaying

// The items of the floating player's three forms over the now-playing view
// model: the disc (turning artwork ringed by the position, play/pause while
// hovered), the card (artwork, titles, a thin position line, transport) and
// the stage (large artwork, titles, the synced lyric line, a scrubbable bar
// with times, transport). Lyrics are asked for only while the stage is on
// screen. The card's and the stage's artwork swipe sideways with a mouse drag
// (the trackpad's swipe on X11): left skips to the next track, right to the
// previous one.
Item {
    id: root

    required property NowPlayingViewModel viewModel
    required property string form
    // The player is on screen.
    property bool isShown: true
    property bool isHovering: false
    // The stage bar's fraction under the pointer while dragged; below 0: none.
    property real scrubProgress: -1
    property real now: Date.now() / 1000

    readonly property var snapshot: viewModel.snapshot
    readonly property bool hasSnapshot: viewModel.hasActiveSession
    readonly property bool isPlaying: hasSnapshot && snapshot.playbackRate > 0.001
    readonly property real duration: hasSnapshot ? snapshot.duration : 0
    readonly property real elapsed: elapsedAt(now, snapshot)
    readonly property color highlightColor: viewModel.artworkPalette.equalizerHighlightColor
    readonly property real fraction: duration > 0 ? Math.max(0, Math.min(1, elapsed / duration)) : 0
    readonly property var lyrics: viewModel.lyricsState
    readonly property bool hasSyncedLyrics: lyrics.kind === "loaded" && lyrics.isSynced && lyrics.lineTexts.length > 0
    readonly property string activeLineText: {
        if (!hasSyncedLyrics)
            return " "
        const index = viewModel.activeLyricLineIndex(elapsedAt(lyricNow, snapshot))
        return index >= 0 && index < lyrics.lineTexts.length ? lyrics.lineTexts[index] : " "
    }

    // The position; a binding that passes the tick and the snapshot reads it again with each.
    function elapsedAt(tick, shown) {
        return hasSnapshot ? viewModel.elapsedTime() : 0
    }

    readonly property bool showsLyrics: form === "stage" && isShown

    // A press on the artwork that did not become a swipe (the player steps its form).
    signal artworkTapped()

    // The artwork's sideways displacement in points, shared by the card and the stage.
    property real swipeOffset: 0
    readonly property var hover: AnimationCurves.easeOut(0.18)
    readonly property var swipeFlyIn: AnimationCurves.spring(0.4, 0.74)
    readonly property var swipeSnapBack: AnimationCurves.spring(0.35, 0.62)

    // The drag's translation, damped so the artwork nears 0.45 of its side but never reaches it.
    function rubberBanded(translation, side) {
        const limit = 0.45 * side
        const damped = 1 - 1 / (Math.abs(translation) * 0.55 / limit + 1)
        return translation < 0 ? -limit * damped : limit * damped
    }
    // Past min(0.35 × side, 70) the swipe skips; short of it the artwork springs back.
    function endSwipe(translation, side) {
        if (Math.abs(translation) > Math.min(0.35 * side, 70)) {
            swipeCommit.towardsNext = translation < 0
            swipeCommit.side = side
            swipeCommit.restart()
        } else {
            swipeBack.restart()
        }
    }

    // The skip of a committed swipe, with the artwork moved to the other side to fly in from.
    function skipAfterSwipe(towardsNext, side) {
        if (towardsNext)
            viewModel.nextTrack()
        else
            viewModel.previousTrack()
        swipeOffset = towardsNext ? side : -side
    }

    NumberAnimation {
        id: swipeBack
        target: root
        property: "swipeOffset"
        to: 0
        duration: root.swipeSnapBack.duration
        easing: root.swipeSnapBack.easing
    }
    // Out to its side in 0.14 s, the skip, then in from the other side.
    SequentialAnimation {
        id: swipeCommit

        property bool towardsNext: true
        property real side: 60

        NumberAnimation {
            target: root
            property: "swipeOffset"
            to: swipeCommit.towardsNext ? -swipeCommit.side : swipeCommit.side
            duration: 140
            easing.type: Easing.InQuad
        }
        ScriptAction {
            script: root.skipAfterSwipe(swipeCommit.towardsNext, swipeCommit.side)
        }
        NumberAnimation {
            target: root
            property: "swipeOffset"
            to: 0
            duration: root.swipeFlyIn.duration
            easing: root.swipeFlyIn.easing
        }
    }

    function presentLyrics() {
        if (viewModel)
            viewModel.setLyricsPresentationActive(showsLyrics)
    }

    onShowsLyricsChanged: presentLyrics()
    Component.onCompleted: {
        presentLyrics()
        updateSpin(isPlaying)
    }
    Component.onDestruction: {
        if (viewModel && showsLyrics)
            viewModel.setLyricsPresentationActive(false)
    }

    // The position is drawn again once a second, the lyric line twice, and only while it moves on screen.
    Timer {
        interval: 1000
        repeat: true
        triggeredOnStart: true
        running: root.isPlaying && root.isShown
        onTriggered: root.now = Date.now() / 1000
    }
    property real lyricNow: Date.now() / 1000
    Timer {
        interval: 500
        repeat: true
        triggeredOnStart: true
        running: root.isPlaying && root.showsLyrics && root.hasSyncedLyrics
        onTriggered: root.lyricNow = Date.now() / 1000
    }

    // The disc's spin clock, in degrees: what earlier spins turned it by, and
    // when the running one began (below 0: it stands). It turns 30 degrees a
    // second while playing, in whatever form, and holds its angle while paused.
    property real spinBase: 0
    property real spinStart: -1
    readonly property real spinDegreesPerSecond: 30
    function updateSpin(playing) {
        const at = Date.now() / 1000
        if (playing && spinStart < 0) {
            spinStart = at
        } else if (!playing && spinStart >= 0) {
            spinBase += spinDegreesPerSecond * (at - spinStart)
            spinStart = -1
        }
    }
    // A frame drawn before the running spin began (the frames were paused) shows it where it began.
    function spinAngle(at) {
        return spinStart < 0 ? spinBase : spinBase + spinDegreesPerSecond * Math.max(0, at - spinStart)
    }
    onIsPlayingChanged: updateSpin(isPlaying)
    // The turning disc's frames: at most 30 a second, and none while it would not move.
    property real spinNow: Date.now() / 1000
    Timer {
        objectName: "discFrameTimer"
        interval: 34
        repeat: true
        running: root.isPlaying && root.isShown && root.form === "disc" && !MotionPreferences.reduceMotion
        onTriggered: root.spinNow = Date.now() / 1000
        onRunningChanged: root.spinNow = Date.now() / 1000
    }

    component Artwork: ArtworkView {
        image: root.viewModel.artworkImage
        washedPlaceholder: true
    }
    // The artwork of the card and the stage: moved by swipeOffset, tilted 18
    // degrees a side-length of it about its vertical axis, and dragged sideways.
    component SwipeableArtwork: Item {
        id: slot

        property real side: 60
        property real cornerRadius: 16

        implicitWidth: side
        implicitHeight: side

        Artwork {
            objectName: "swipeableArtwork"
            width: slot.side
            height: slot.side
            x: root.swipeOffset
            cornerRadius: slot.cornerRadius
            transform: Rotation {
                origin.x: slot.side / 2
                origin.y: slot.side / 2
                axis { x: 0; y: 1; z: 0 }
                angle: root.swipeOffset / slot.side * 18
            }
        }
        MouseArea {
            id: swipeArea

            property point pressedAt
            property bool isSwiping: false

            objectName: "artworkSwipeArea"
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => {
                pressedAt = Qt.point(mouse.x, mouse.y)
                isSwiping = false
            }
            onPositionChanged: mouse => {
                if (!isSwiping && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= 6) {
                    isSwiping = true
                    swipeBack.stop()
                    swipeCommit.stop()
                }
                if (isSwiping)
                    root.swipeOffset = root.rubberBanded(mouse.x - pressedAt.x, slot.side)
            }
            onReleased: mouse => {
                if (isSwiping)
                    root.endSwipe(mouse.x - pressedAt.x, slot.side)
                else
                    root.artworkTapped()
                isSwiping = false
            }
            onCanceled: {
                if (isSwiping)
                    swipeBack.restart()
                isSwiping = false
            }
        }
    }
    component TransportRow: RowLayout {
        id: transport

        property real skipSize: 15
        property real playSize: 22

        PlayerControlButton {
            systemImage: "backward.fill"
            fontSize: transport.skipSize
            buttonWidth: transport.skipSize + 16
            buttonHeight: transport.skipSize + 16
            feedbackStyle: "backward"
            onTriggered: root.viewModel.previousTrack()
        }
        PlayerControlButton {
            objectName: "floatingPlayPause"
            systemImage: root.isPlaying ? "pause.fill" : "play.fill"
            fontSize: transport.playSize
            buttonWidth: transport.playSize + 14
            buttonHeight: transport.playSize + 14
            feedbackStyle: "playPause"
            onTriggered: root.viewModel.togglePlayPause()
        }
        PlayerControlButton {
            systemImage: "forward.fill"
            fontSize: transport.skipSize
            buttonWidth: transport.skipSize + 16
            buttonHeight: transport.skipSize + 16
            feedbackStyle: "forward"
            onTriggered: root.viewModel.nextTrack()
        }
    }
    component Titles: ColumnLayout {
        id: titles

        property real titleSize: 14
        property real artistSize: 12
        property int alignment: Text.AlignLeft

        spacing: 1
        CrossFadeText {
            objectName: "floatingTitle"
            Layout.fillWidth: true
            text: root.hasSnapshot ? root.snapshot.displayTitle : SettingsText.text("Nothing playing", SettingsText.localeName)
            horizontalAlignment: titles.alignment
            font.pixelSize: titles.titleSize
            font.weight: Font.DemiBold
            color: "white"
        }
        CrossFadeText {
            objectName: "floatingArtist"
            Layout.fillWidth: true
            text: root.hasSnapshot ? root.snapshot.displayArtist : ""
            horizontalAlignment: titles.alignment
            font.pixelSize: titles.artistSize
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.6)
        }
    }

    // The disc.
    Item {
        objectName: "discForm"
        anchors.fill: parent
        visible: root.form === "disc"

        Canvas {
            objectName: "discRing"
            // The stroke runs along a circle 2.5 in from the player's edge, half of it outside that circle.
            anchors.fill: parent
            anchors.margins: 1
            property real fraction: root.fraction
            property color tint: root.highlightColor
            onFractionChanged: requestPaint()
            onTintChanged: requestPaint()
            onPaint: {
                const context = getContext("2d")
                context.reset()
                if (fraction <= 0)
                    return
                context.strokeStyle = tint
                context.lineWidth = 3
                context.lineCap = "round"
                context.beginPath()
                context.arc(width / 2, height / 2, width / 2 - 1.5, -Math.PI / 2, -Math.PI / 2 + fraction * 2 * Math.PI)
                context.stroke()
            }
        }
        // Turns with the spin clock, drawn at the disc's frames.
        Artwork {
            objectName: "discArtwork"
            anchors.centerIn: parent
            width: 60
            height: 60
            cornerRadius: 30
            rotation: root.spinAngle(root.spinNow) % 360
        }
        Rectangle {
            anchors.centerIn: parent
            width: 9
            height: 9
            radius: 4.5
            color: Qt.rgba(0, 0, 0, 0.55)
            border.color: Qt.rgba(1, 1, 1, 0.35)
            border.width: 0.6
        }
        // Grows from the centre and fades in while hovered, and shrinks away as it fades out.
        Rectangle {
            objectName: "discPlayPause"
            anchors.centerIn: parent
            width: 34
            height: 34
            radius: 17
            color: Qt.rgba(0, 0, 0, 0.45)
            scale: root.isHovering ? 1 : 0.00001
            opacity: root.isHovering ? 1 : 0
            visible: opacity > 0
            Behavior on scale {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { duration: root.hover.duration; easing: root.hover.easing }
            }
            Behavior on opacity {
                enabled: !MotionPreferences.reduceMotion
                NumberAnimation { duration: root.hover.duration; easing: root.hover.easing }
            }
            PlayerControlButton {
                anchors.fill: parent
                systemImage: root.isPlaying ? "pause.fill" : "play.fill"
                fontSize: 20
                buttonWidth: 34
                buttonHeight: 34
                feedbackStyle: "playPause"
                onTriggered: root.viewModel.togglePlayPause()
            }
        }
    }

    // The card.
    RowLayout {
        objectName: "cardForm"
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12
        visible: root.form === "card"

        SwipeableArtwork {
            objectName: "cardArtwork"
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            side: 60
            cornerRadius: 16
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Titles { Layout.fillWidth: true }
            Item {
                Layout.fillWidth: true
                Layout.topMargin: 3
                Layout.preferredHeight: 3
                Rectangle {
                    anchors.fill: parent
                    radius: 1.5
                    color: Qt.rgba(1, 1, 1, 0.14)
                }
                Rectangle {
                    objectName: "cardProgress"
                    width: parent.width * root.fraction
                    height: 3
                    radius: 1.5
                    color: root.highlightColor
                }
            }
        }
        TransportRow {
            spacing: 2
            skipSize: 15
            playSize: 22
        }
    }

    // The stage.
    ColumnLayout {
        objectName: "stageForm"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 24
        width: 244
        spacing: 12
        visible: root.form === "stage"

        SwipeableArtwork {
            objectName: "stageArtwork"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 224
            Layout.preferredHeight: 224
            side: 224
            cornerRadius: 24
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Titles {
                Layout.fillWidth: true
                titleSize: 16
                artistSize: 13
                alignment: Text.AlignHCenter
            }
            CrossFadeText {
                objectName: "lyricLine"
                Layout.fillWidth: true
                visible: root.hasSyncedLyrics
                text: root.activeLineText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                font.weight: Font.Medium
                color: root.highlightColor
                curve: AnimationCurves.easeInOut(0.3)
            }
        }
        ColumnLayout {
            id: stageBar

            readonly property real shown: root.scrubProgress >= 0 ? root.scrubProgress : root.fraction
            readonly property real elapsed: root.duration > 0 ? root.duration * shown : root.elapsed
            readonly property var scrubCurve: AnimationCurves.spring(0.3, 0.7)
            readonly property color timeColor: Qt.rgba(1, 1, 1, root.scrubProgress >= 0 ? 0.9 : 0.5)

            Layout.fillWidth: true
            spacing: 5
            Accessible.role: Accessible.Slider
            Accessible.name: SettingsText.text("Playback position", SettingsText.localeName)
            Accessible.description: PlayerTimes.unpadded(elapsed) + " of " + PlayerTimes.unpadded(root.duration)

            Item {
                objectName: "stageTrack"
                Layout.fillWidth: true
                Layout.preferredHeight: 12
                Rectangle {
                    objectName: "stageTrackCapsule"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: root.scrubProgress >= 0 ? 8 : 5
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.16)
                    // Thickens and thins with the scrub's spring, as the times brighten and dim.
                    Behavior on height {
                        enabled: !MotionPreferences.reduceMotion
                        NumberAnimation { duration: stageBar.scrubCurve.duration; easing: stageBar.scrubCurve.easing }
                    }
                    Rectangle {
                        width: parent.width * stageBar.shown
                        height: parent.height
                        radius: height / 2
                        color: root.highlightColor
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    function fractionAt(x) { return Math.max(0, Math.min(1, x / Math.max(width, 1))) }
                    onPressed: mouse => {
                        if (root.duration > 0)
                            root.scrubProgress = fractionAt(mouse.x)
                    }
                    onPositionChanged: mouse => {
                        if (root.duration > 0)
                            root.scrubProgress = fractionAt(mouse.x)
                    }
                    onReleased: mouse => {
                        if (root.duration > 0) {
                            root.viewModel.seek(root.duration * fractionAt(mouse.x))
                            root.scrubProgress = -1
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "stageElapsed"
                    text: PlayerTimes.unpadded(stageBar.elapsed)
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: stageBar.timeColor
                    Behavior on color {
                        enabled: !MotionPreferences.reduceMotion
                        ColorAnimation { duration: stageBar.scrubCurve.duration; easing: stageBar.scrubCurve.easing }
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "stageRemaining"
                    text: root.duration > 0 ? "-" + PlayerTimes.unpadded(Math.max(0, root.duration - stageBar.elapsed)) : "LIVE"
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: stageBar.timeColor
                    Behavior on color {
                        enabled: !MotionPreferences.reduceMotion
                        ColorAnimation { duration: stageBar.scrubCurve.duration; easing: stageBar.scrubCurve.easing }
                    }
                }
            }
        }
        TransportRow {
            Layout.alignment: Qt.AlignHCenter
            spacing: 34
            skipSize: 20
            playSize: 30
        }
    }
}
