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

    // The frames are stepped here, not by the player's own clock: Qt 6.4's
    // player, sent to a frame it has prepared already (as its start() does
    // right after loading), waits for good for frames it never prepares, so
    // an early frame (nothing, a dot) stays on screen. Sent to every frame in
    // turn, in the direction it moves, it prepares each one.
    property int frame: 0
    property int direction: 1
    // The last frame of the run under way, whether it is the first run cut at
    // `playOnceUntilFrame`, and the passes a repeating run has left.
    property int runEndFrame: 0
    property bool isUntilRun: false
    property int passesLeft: 0

    function show(next) {
        if (next !== frame) {
            frame = next
            player.gotoAndStop(frame)
        }
    }

    function beginPass(passDirection) {
        direction = passDirection
        show(passDirection > 0 ? player.startFrame : runEndFrame)
    }

    function startPlayback() {
        if (player.status !== LottieAnimation.Ready) {
            return
        }
        isUntilRun = playOnceUntilFrame >= 0 && !firstRunDone && playOnceUntilFrame < player.endFrame
        if (isUntilRun) {
            runEndFrame = Math.max(player.startFrame, Math.round(playOnceUntilFrame))
            passesLeft = 1
            beginPass(1)
        } else {
            runEndFrame = player.endFrame
            const repeats = createdLoopMode === "repeat" || createdLoopMode === "repeatBackwards"
            passesLeft = repeats ? Math.max(1, Math.round(repeatCount)) : 1
            beginPass(createdLoopMode === "repeatBackwards" ? -1 : 1)
        }
        isPlaying = true
        stepper.restart()
    }

    // One frame on; at the end of a pass the run turns, starts its next pass or ends.
    function step() {
        const next = frame + direction
        if (next >= player.startFrame && next <= runEndFrame) {
            show(next)
            return
        }
        if (isUntilRun) {
            finishRun()
            return
        }
        // What it prepared past this end, from the other end, would fill its
        // cache for the way back: sent here once more first, it drops that.
        switch (createdLoopMode) {
        case "autoReverse":
            player.gotoAndStop(frame)
            direction = -direction
            break
        case "loop":
            player.gotoAndStop(frame)
            beginPass(direction)
            break
        case "repeat":
        case "repeatBackwards":
            passesLeft -= 1
            if (passesLeft > 0) {
                player.gotoAndStop(frame)
                beginPass(direction)
            } else {
                finishRun()
            }
            break
        default:
            finishRun()
        }
    }

    // A looping animation that stopped resumes; a play-once one stays on its last frame.
    function refresh() {
        if (loopMode !== "playOnce" && !isPlaying) {
            startPlayback()
        }
    }

    function finishRun() {
        stepper.stop()
        isPlaying = false
        firstRunDone = true
    }

    function enterBackground() {
        if (!isPlaying) {
            return
        }
        switch (createdBackgroundBehavior) {
        case "stop":
            stepper.stop()
            show(direction < 0 ? runEndFrame : player.startFrame)
            isPlaying = false
            break
        case "pause":
        case "pauseAndRestore":
            stepper.stop()
            isPlaying = false
            isPausedForBackground = createdBackgroundBehavior === "pauseAndRestore"
            break
        case "forceFinish":
            show(direction < 0 ? player.startFrame : runEndFrame)
            finishRun()
            break
        }
    }

    function enterForeground() {
        if (!isPausedForBackground) {
            return
        }
        isPausedForBackground = false
        isPlaying = true
        stepper.start()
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

    Timer {
        id: stepper
        interval: 1000 / Math.max(1, player.frameRate)
        repeat: true
        onTriggered: image.step()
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
        // It prepares frames in the direction it is told it moves.
        direction: image.direction > 0 ? LottieAnimation.Forward : LottieAnimation.Reverse
        onStatusChanged: {
            if (status === LottieAnimation.Ready) {
                image.frame = startFrame
                playbackStart.restart()
            } else if (status === LottieAnimation.Error) {
                AnimationWarnings.reportOnce(image.name, "missing or malformed")
            }
        }
    }
}
