import QtQuick
import Qt.labs.lottieqt
import "AnimationWarnings.js" as AnimationWarnings

// Plays one vector animation document of the app's resources, scaled to fit
// the frame the caller gives it, on a transparent background.
//   loopMode: "playOnce", "loop", "autoReverse", "repeat" or "repeatBackwards"
//   (the last two `repeatCount` times); `playOnceUntilFrame` >= 0 makes the
//   first run play once from frame 0 to that frame and stop there.
//   backgroundBehavior: what a running animation does while the view is in
//   the background (its window hidden or minimised, or the application
//   hidden): "stop" (back to the first frame), "pause", "pauseAndRestore"
//   (resumes in the foreground), "forceFinish" (rests on the run's last frame)
//   or "continuePlaying".
// The document, loop mode and background behaviour are taken when the view is
// created; changing them later does not reload or reconfigure it (a new view
// does). Any later change of an input restarts a looping animation that has
// stopped; a play-once animation stays where it rests.
// A document that is missing or cannot be read shows nothing and is logged once.
Item {
    id: image

    property string name
    property string loopMode: "playOnce"
    property real repeatCount: 1
    property real playOnceUntilFrame: -1
    property string backgroundBehavior: "pauseAndRestore"
    property string directory: Qt.resolvedUrl("Animations/")
    property bool isInBackground: Application.state === Qt.ApplicationHidden
        || Application.state === Qt.ApplicationSuspended
        || image.Window.visibility === Window.Hidden || image.Window.visibility === Window.Minimized

    readonly property bool isShowing: player.status === LottieAnimation.Ready
    readonly property url documentSource: player.source
    // The loop mode and background behaviour the view was created with.
    property string createdLoopMode
    property string createdBackgroundBehavior
    property bool isPlaying: false
    property bool firstRunDone: false
    property bool isPausedForBackground: false

    function startPlayback() {
        if (player.status !== LottieAnimation.Ready) {
            return
        }
        if (playOnceUntilFrame >= 0 && !firstRunDone && playOnceUntilFrame < player.endFrame) {
            // The player's last frame cannot be moved: it stops there by itself.
            player.loops = 1
            player.direction = LottieAnimation.Forward
            player.gotoAndPlay(0)
            untilFrame.runFor(playOnceUntilFrame / Math.max(player.frameRate, 1) * 1000)
        } else {
            player.direction = createdLoopMode === "repeatBackwards" ? LottieAnimation.Reverse : LottieAnimation.Forward
            player.loops = createdLoopMode === "loop" ? LottieAnimation.Infinite
                : (createdLoopMode === "repeat" || createdLoopMode === "repeatBackwards")
                    ? Math.max(1, Math.round(repeatCount)) : 1
            player.start()
        }
        isPlaying = true
    }

    // A looping animation that stopped resumes; a play-once one stays on its last frame.
    function refresh() {
        if (loopMode !== "playOnce" && !isPlaying) {
            startPlayback()
        }
    }

    function finishRun() {
        isPlaying = false
        firstRunDone = true
    }

    function enterBackground() {
        if (!isPlaying) {
            return
        }
        switch (createdBackgroundBehavior) {
        case "stop":
            untilFrame.cancel()
            player.stop()
            player.gotoAndStop(player.direction === LottieAnimation.Reverse ? player.endFrame : player.startFrame)
            isPlaying = false
            break
        case "pause":
        case "pauseAndRestore":
            untilFrame.hold()
            player.pause()
            isPlaying = false
            isPausedForBackground = createdBackgroundBehavior === "pauseAndRestore"
            break
        case "forceFinish": {
            const lastFrame = untilFrame.remaining >= 0 ? playOnceUntilFrame
                : player.direction === LottieAnimation.Reverse ? player.startFrame : player.endFrame
            untilFrame.cancel()
            player.stop()
            player.gotoAndStop(lastFrame)
            finishRun()
            break
        }
        }
    }

    function enterForeground() {
        if (!isPausedForBackground) {
            return
        }
        isPausedForBackground = false
        player.play()
        untilFrame.carryOn()
        isPlaying = true
    }

    onIsInBackgroundChanged: isInBackground ? enterBackground() : enterForeground()
    onNameChanged: refresh()
    onLoopModeChanged: refresh()
    onRepeatCountChanged: refresh()
    onPlayOnceUntilFrameChanged: refresh()
    onBackgroundBehaviorChanged: refresh()

    Component.onCompleted: {
        createdLoopMode = loopMode
        createdBackgroundBehavior = backgroundBehavior
        if (name.length > 0) {
            player.source = directory + name + ".json"
        }
    }

    // Stops the first run at `playOnceUntilFrame`, pausing with the player.
    Timer {
        id: untilFrame
        property double startedAt: 0
        property double remaining: -1
        function runFor(milliseconds) {
            interval = milliseconds
            remaining = milliseconds
            startedAt = Date.now()
            start()
        }
        function cancel() {
            stop()
            remaining = -1
        }
        function hold() {
            if (running) {
                stop()
                remaining = Math.max(remaining - (Date.now() - startedAt), 0)
            }
        }
        function carryOn() {
            if (remaining >= 0 && !running) {
                runFor(remaining)
            }
        }
        onTriggered: {
            remaining = -1
            player.gotoAndStop(image.playOnceUntilFrame)
            image.finishRun()
        }
    }

    // Starts playing once the document is ready, after the status change is handled.
    Timer {
        id: playbackStart
        interval: 0
        onTriggered: image.startPlayback()
    }

    LottieAnimation {
        id: player
        anchors.fill: parent
        visible: image.isShowing
        autoPlay: false
        onStatusChanged: {
            if (status === LottieAnimation.Ready) {
                playbackStart.restart()
            } else if (status === LottieAnimation.Error) {
                AnimationWarnings.reportOnce(image.name, "missing or malformed")
            }
        }
        onFinished: {
            if (untilFrame.remaining >= 0) {
                return
            }
            const wasFirstRun = image.playOnceUntilFrame >= 0 && !image.firstRunDone
            image.finishRun()
            if (wasFirstRun) {
                return
            }
            if (image.createdLoopMode === "autoReverse") {
                direction = direction === LottieAnimation.Forward ? LottieAnimation.Reverse : LottieAnimation.Forward
                start()
                image.isPlaying = true
            }
        }
    }
}
