import QtQuick
import Qt.labs.lottieqt
import "AnimationWarnings.js" as AnimationWarnings

// Plays one vector animation document of the app's resources, scaled to fit
// the frame the caller gives it, on a transparent background.
//   loopMode: "playOnce", "loop", "autoReverse", "repeat" or "repeatBackwards"
//   (the last two `repeatCount` times); `playOnceUntilFrame` >= 0 makes the
//   first run play once from frame 0 to that frame and stop there.
// The document and the loop mode are taken when the view is created; changing
// them later does not reload or reconfigure it (a new view does).
// A document that is missing or cannot be read shows nothing and is logged once.
Item {
    id: image

    property string name
    property string loopMode: "playOnce"
    property real repeatCount: 1
    property real playOnceUntilFrame: -1
    property string directory: Qt.resolvedUrl("Animations/")

    readonly property bool isShowing: player.status === LottieAnimation.Ready
    readonly property url documentSource: player.source
    // The loop mode the view was created with.
    property string createdLoopMode
    property bool isPlaying: false
    property bool firstRunDone: false

    function startPlayback() {
        if (player.status !== LottieAnimation.Ready) {
            return
        }
        if (playOnceUntilFrame >= 0 && !firstRunDone) {
            player.loops = 1
            player.direction = LottieAnimation.Forward
            player.endFrame = playOnceUntilFrame
            player.gotoAndPlay(0)
        } else {
            player.endFrame = -1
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
        if (createdLoopMode !== "playOnce" && !isPlaying) {
            startPlayback()
        }
    }

    Component.onCompleted: {
        createdLoopMode = loopMode
        if (name.length > 0) {
            player.source = directory + name + ".json"
        }
    }

    LottieAnimation {
        id: player
        anchors.fill: parent
        visible: image.isShowing
        autoPlay: false
        onStatusChanged: {
            if (status === LottieAnimation.Ready) {
                Qt.callLater(image.startPlayback)
            } else if (status === LottieAnimation.Error) {
                AnimationWarnings.reportOnce(image.name, "missing or malformed")
            }
        }
        onFinished: {
            image.isPlaying = false
            const wasFirstRun = image.playOnceUntilFrame >= 0 && !image.firstRunDone
            image.firstRunDone = true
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
